/*
 * Builds .NET binary serialization streams byte by byte and checks how the reader turns them into
 * objects or refuses them. A small builder appends records in order and can mark the offset of the
 * field that is expected to be blamed. Some tests read well-formed streams and follow the resolved
 * references, while a table of faults checks the reported offset, the message and that no document
 * comes back. The last two tests cut a good stream at each length and make sure that sharing an
 * object is not taken for a cycle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace nrbf {
namespace {

// A hand-assembled stream; `mark` remembers where the field under test starts.
struct Stream {
    std::vector<std::uint8_t> bytes;
    std::size_t mark = 0;

    // Like the other builder calls it returns the stream itself, so a whole record can be written
    // as one chain.
    Stream& u8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    // Writes the low byte first, as the format requires: 0x1234 becomes 34 12 00 00. The value is
    // made unsigned before shifting, so -1 comes out as four FF bytes.
    Stream& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // Writes the length as one byte, which is right for up to 127 bytes. The format keeps the top
    // bit of a length byte to say that another follows, so longer text would need more length
    // bytes.
    Stream& str(const std::string& s) {
        u8(static_cast<std::uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Call it right before the field the reader should blame. A later call replaces the earlier
    // mark.
    Stream& Mark() {
        mark = bytes.size();
        return *this;
    }
    // Record type 0, then the root object's id, the header id, and the major and minor version: 17
    // bytes in all.
    Stream& Header(std::int32_t root = 1, std::int32_t major = 1) {
        return u8(0).i32(root).i32(-1).i32(major).i32(0);
    }
    // Record type 12 ties an id to a library name. The default id 2 is the one BoxLayout refers
    // to, so the library has to be written first.
    Stream& Library(std::int32_t id = 2) { return u8(12).i32(id).str("Lib, Version=1.0.0.0"); }
    // class Box { int n; int[] values; } with values a reference.
    Stream& BoxLayout(std::int32_t id = 1, std::int32_t memberCount = 2, std::uint8_t primitive = 8,
                      std::int32_t library = 2) {
        // The order is fixed by the format: names, then one type byte per member (0 for a
        // primitive, 7 for a primitive array), then the primitive type each of them needs, where 8
        // is Int32. The library id closes the layout, and the caller must write the member values
        // right after it. memberCount changes just the number written; two names follow in any
        // case.
        u8(5).i32(id).str("Box").i32(memberCount).str("n").str("values").u8(0).u8(7).u8(primitive).u8(8);
        return i32(library);
    }
    // Record type 15: id, length and element type 8 for Int32, followed by the bare values without
    // a type in front of each.
    Stream& IntArray(std::int32_t id, std::vector<std::int32_t> values) {
        u8(15).i32(id).i32(static_cast<std::int32_t>(values.size())).u8(8);
        for (std::int32_t v : values) i32(v);
        return *this;
    }
    Stream& End() { return u8(11); }
};

// header, library, Box{n = 7, values -> 3}, int[]{1, 2}, end
Stream ValidBox() {
    Stream s;
    // Box has id 1, which is the root id in the default header. The reference to 3 comes before
    // the array it names, so the reader can resolve it only after reading further.
    s.Header().Library().BoxLayout().i32(7).u8(9).i32(3).IntArray(3, {1, 2}).End();
    return s;
}

TEST(ReaderTest, ReadsClassMembersAndResolvesReferences) {
    ReadResult r = Reader::Read(ValidBox().bytes);
    ASSERT_TRUE(r.ok) << r.error;
    const ClassObject* box = r.document.root->AsClass();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name, "Box");
    EXPECT_EQ(box->library, "Lib, Version=1.0.0.0");
    ASSERT_NE(box->Find("n"), nullptr);
    // The layout already gave the type of n, so the stream holds just the four bytes of 7.
    EXPECT_EQ(box->Find("n")->value.primitive, Primitive::Int32(7));
    const Member* values = box->Find("values");
    ASSERT_NE(values, nullptr);
    ASSERT_NE(values->value.object, nullptr);
    const PrimitiveArray* a = values->value.object->AsPrimitiveArray();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->items, (std::vector<Primitive>{Primitive::Int32(1), Primitive::Int32(2)}));
    EXPECT_EQ(box->Find("missing"), nullptr);
}

// The records a .NET peer may use that our own profile never does.
TEST(ReaderTest, ReadsUntypedClassesStringsObjectArraysAndNullRuns) {
    Stream s;
    s.Header().Library();
    // class Bag (members without types): a boxed int, a string, a string array, an object array, a null.
    s.u8(3).i32(1).str("Bag").i32(5).str("boxed").str("label").str("names").str("things").str("none").i32(2);
    // Members without declared types carry their type with the value: 8 announces a typed
    // primitive and 9 says Int64. The two halves, low first, are -5 and -1, which together make a
    // 64-bit -5.
    s.u8(8).u8(9).i32(-5).i32(-1);                                      // boxed Int64
    s.u8(6).i32(4).str("hi");                                           // label
    s.u8(9).i32(5);                                                     // names -> string[]
    s.u8(9).i32(6);                                                     // things -> object[]
    s.u8(10);                                                           // none
    s.u8(17).i32(5).i32(3).u8(9).i32(4).u8(6).i32(7).str("yo").u8(10);  // {label, "yo", null}
    // Record 13 stands for a run of nulls, here two. With the boxed true and the single null of
    // record 10 this gives 2 + 1 + 1 = 4 items, exactly the array's length.
    s.u8(16).i32(6).i32(4).u8(13).u8(2).u8(8).u8(1).u8(1).u8(10);       // {null, null, true, null}
    s.End();
    ReadResult r = Reader::Read(s.bytes);
    ASSERT_TRUE(r.ok) << r.error;
    const ClassObject* bag = r.document.root->AsClass();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->Find("boxed")->value.primitive, (Primitive{PrimitiveType::Int64, std::int64_t{-5}}));
    EXPECT_EQ(bag->Find("label")->value.object->AsString()->value, "hi");
    EXPECT_EQ(bag->Find("none")->value.kind, Value::Kind::Null);
    const ObjectArray* names = bag->Find("names")->value.object->AsObjectArray();
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(names->items.size(), 3u);
    // Compares addresses, not text: both references to id 4 must lead to the same object.
    EXPECT_EQ(names->items[0].object, bag->Find("label")->value.object);  // the same string, shared
    EXPECT_EQ(names->items[1].object->AsString()->value, "yo");
    EXPECT_EQ(names->items[2].kind, Value::Kind::Null);
    const ObjectArray* things = bag->Find("things")->value.object->AsObjectArray();
    ASSERT_NE(things, nullptr);
    ASSERT_EQ(things->items.size(), 4u);
    EXPECT_EQ(things->items[0].kind, Value::Kind::Null);
    EXPECT_EQ(things->items[1].kind, Value::Kind::Null);
    EXPECT_EQ(things->items[2].primitive, Primitive::Boolean(true));
    EXPECT_EQ(things->items[3].kind, Value::Kind::Null);
}

TEST(ReaderTest, ReadsSystemClassesWithAndWithoutTypes) {
    Stream s;
    // Record type 4 has no library id at the end, unlike type 5. The type bytes are 0 for a
    // primitive and 2 for an object, and the primitive alone needs the extra byte 8.
    s.Header().u8(4).i32(1).str("System.Pair").i32(2).str("n").str("inner").u8(0).u8(2).u8(8);
    s.i32(-9);
    // The object stands in place as the member's value instead of being referred to. Its own
    // member has no declared type, so 8 and 7 introduce an Int16, and 34 12 read low byte first is
    // 0x1234.
    s.u8(2).i32(2).str("System.Box").i32(1).str("x").u8(8).u8(7).u8(0x34).u8(0x12);  // inner, untyped: Int16
    s.End();
    ReadResult r = Reader::Read(s.bytes);
    ASSERT_TRUE(r.ok) << r.error;
    const ClassObject* pair = r.document.root->AsClass();
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->system);
    EXPECT_EQ(pair->library, "");
    EXPECT_EQ(pair->Find("n")->value.primitive, Primitive::Int32(-9));
    const ClassObject* inner = pair->Find("inner")->value.object->AsClass();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->name, "System.Box");
    EXPECT_EQ(inner->Find("x")->value.primitive, (Primitive{PrimitiveType::Int16, std::int64_t{0x1234}}));
}

struct Refusal {
    const char* name;
    // A function rather than a finished stream, so each case builds its bytes, and its mark, when
    // its test runs.
    std::function<Stream()> build;
    const char* phrase;  // part of the expected message
};

class ReaderRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(ReaderRefusalTest, NamesTheOffsetOfTheFault) {
    Stream s = GetParam().build();
    ReadResult r = Reader::Read(s.bytes);
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.errorOffset, s.mark) << r.error;
    // Searching backwards from position 0 can match only at the start, so this means that the
    // message begins with the offset.
    EXPECT_EQ(r.error.rfind("offset " + std::to_string(s.mark) + ": ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(GetParam().phrase), std::string::npos) << r.error;
    // The message must stay on one line even when it quotes text from the stream; the
    // DuplicateMemberName case puts a line break in a name to test that.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    // A refused stream yields no half-built document.
    EXPECT_TRUE(r.document.root == nullptr);
}

// Writes 100 objects, each standing in place as the only member of the one before, so every record
// goes one level deeper. Levels 1 to 65 must be accepted and the 66th blamed.
Stream deep_nesting() {
    Stream s;
    s.Header().Library();
    for (int i = 1; i <= 100; ++i) {
        if (i == 66) s.Mark();  // the first record beyond the nesting limit
        s.u8(3).i32(i).str("N").i32(1).str("next").i32(2);
    }
    s.u8(10);
    return s;
}

// Each case starts from a nearly valid stream and marks the place to be blamed: the start of a
// record when the record as a whole is wrong, or a field inside it when just that value is. The
// case names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReaderRefusalTest,
    ::testing::Values(
        Refusal{"NotAHeader", [] { return Stream().Mark().u8(5).i32(1); }, "not a serialization header"},
        Refusal{"WrongVersion", [] { return Stream().u8(0).i32(1).i32(-1).Mark().i32(2).i32(0).End(); },
                "version"},
        Refusal{"UnknownRecordType",
                [] {
                    // The byte 0x42 stands where the end record belongs; it is 66 in decimal, the
                    // number the message must give.
                    Stream s;
                    s.Header().Library().BoxLayout().i32(7).u8(9).i32(3).IntArray(3, {1, 2}).Mark().u8(0x42);
                    return s;
                },
                "unknown record type 66"},
        Refusal{"ReferenceToNothing",
                [] {
                    // No object has id 9. The mark is on the reference record itself, not on the
                    // id inside it.
                    Stream s;
                    s.Header().Library().BoxLayout().i32(7).Mark().u8(9).i32(9).IntArray(3, {1, 2}).End();
                    return s;
                },
                "not there"},
        Refusal{"RootNamesNothing",
                [] {
                    // Whether the root exists is known only once the objects have been read, yet
                    // the blame has to go back to the id in the header.
                    Stream s;
                    s.u8(0).Mark().i32(9).i32(-1).i32(1).i32(0);
                    s.Library().BoxLayout().i32(7).u8(9).i32(3).IntArray(3, {1, 2}).End();
                    return s;
                },
                "root"},
        Refusal{"HugeArrayLength",
                [] {
                    // The length claims over two billion values of four bytes each, while a few
                    // bytes remain. The count has to be held against the data left, not just
                    // against zero.
                    Stream s;
                    s.Header()
                        .Library()
                        .BoxLayout()
                        .i32(7)
                        .u8(9)
                        .i32(3)
                        .u8(15)
                        .i32(3)
                        .Mark()
                        .i32(0x7FFFFFFF)
                        .u8(8);
                    s.i32(1).End();
                    return s;
                },
                "exceeds the remaining data"},
        Refusal{"HugeMemberCount",
                [] {
                    // One name follows a count of over two billion, so the count field is blamed
                    // rather than the place where the names run out.
                    Stream s;
                    s.Header().Library().u8(5).i32(1).str("Box").Mark().i32(0x7FFFFFFF).str("n");
                    return s;
                },
                "member count"},
        Refusal{
            "NegativeArrayLength",
            [] {
                Stream s;
                s.Header().Library().BoxLayout().i32(7).u8(9).i32(3).u8(15).i32(3).Mark().i32(-1).u8(8).End();
                return s;
            },
            "negative"},
        Refusal{"HugeStringLength",
                [] {
                    // Each length byte gives seven bits, low group first, so these four make 2^28
                    // - 1 or 268435455, with far fewer bytes left. The blame goes to the first
                    // length byte.
                    Stream s;
                    s.Header().u8(12).i32(2).Mark().u8(0xFF).u8(0xFF).u8(0xFF).u8(0x7F).str("x").End();
                    return s;
                },
                "string length exceeds"},
        Refusal{"MemberOfTheWrongType",
                [] {
                    // The mismatch shows up only when object 3 turns out to be a string, after the
                    // reference was read. The reference is blamed, since the string is valid in
                    // itself.
                    Stream s;
                    s.Header().Library().BoxLayout().i32(7).Mark().u8(9).i32(3);
                    s.u8(6).i32(3).str("not an array").End();  // values -> a string
                    return s;
                },
                "does not fit"},
        Refusal{"InlineValueOfTheWrongType",
                [] {
                    // The same mismatch, but with the string standing in place of the value, so
                    // there is no reference to resolve first.
                    Stream s;
                    s.Header().Library().BoxLayout().i32(7).Mark().u8(6).i32(3).str("x").End();
                    return s;
                },
                "does not fit"},
        Refusal{"DuplicateMemberName",
                [] {
                    // The second name is blamed, not the first. The line break in it must appear
                    // as a question mark in the message.
                    Stream s;
                    s.Header().Library().u8(3).i32(1).str("Box").i32(2).str("a\nb").Mark().str("a\nb").i32(2);
                    s.u8(10).u8(10).End();
                    return s;
                },
                "member name 'a?b' appears twice"},
        Refusal{
            "InvalidPrimitiveType",
            [] {
                // The mark comes after the two type bytes, on the byte that should give the
                // primitive type of n.
                Stream s;
                s.Header().Library().u8(5).i32(1).str("Box").i32(2).str("n").str("values").u8(0).u8(7).Mark();
                s.u8(4).u8(8).i32(2).End();
                return s;
            },
            "invalid primitive type 4"},
        Refusal{"BooleanNeitherZeroNorOne",
                [] {
                    // An array of one Boolean (element type 1) whose single byte is 2.
                    Stream s;
                    s.Header().Library().BoxLayout().i32(7).u8(9).i32(3).u8(15).i32(3).i32(1).u8(1).Mark().u8(
                        2);
                    s.End();
                    return s;
                },
                "neither 0 nor 1"},
        Refusal{"DuplicateObjectId",
                [] {
                    // The array takes id 1, which Box already has. That leaves the reference to 3
                    // without a target as well, but the repeated id is what has to be reported.
                    Stream s;
                    s.Header().Library().BoxLayout().i32(7).u8(9).i32(3).Mark().IntArray(1, {1}).End();
                    return s;
                },
                "defined twice"},
        Refusal{"UnknownLibrary",
                [] {
                    // Library 2 is the one defined, and the layout asks for 5.
                    Stream s;
                    s.Header().Library().u8(5).i32(1).str("Box").i32(2).str("n").str("values").u8(0).u8(7).u8(
                        8);
                    s.u8(8).Mark().i32(5).i32(7).u8(10).End();
                    return s;
                },
                "names no library"},
        Refusal{"ClassWithIdWithoutLayout",
                [] {
                    // Record type 1 reuses the layout of an earlier object, named by its second
                    // id. No object 44 came before it.
                    Stream s;
                    s.Header().Library().u8(1).i32(1).Mark().i32(44).End();
                    return s;
                },
                "no class layout"},
        Refusal{"NullRunLongerThanTheArray",
                [] {
                    // The array holds two items and the run claims five. The mark is on the start
                    // of the run's record, not on its count.
                    Stream s;
                    s.Header().u8(16).i32(1).i32(2).Mark().u8(13).u8(5).End();
                    return s;
                },
                "null run longer"},
        Refusal{"MultiDimensionalArray",
                [] {
                    // Array kind 2 is rectangular, and the field after it gives the number of
                    // dimensions, here 2, which is the value blamed.
                    Stream s;
                    s.Header().u8(7).i32(1).u8(2).Mark().i32(2).i32(1).i32(1).u8(0).u8(8).i32(0).End();
                    return s;
                },
                "not supported"},
        Refusal{"BytesAfterTheEnd",
                [] {
                    // A complete stream with one more byte, so what comes before the end record is
                    // known to be good.
                    Stream s = ValidBox();
                    s.Mark().u8(0);
                    return s;
                },
                "after the message end"},
        Refusal{"MessageEndInsideAValue",
                [] {
                    // The end record is a valid type but stands where the value of the second
                    // member is due, so it needs a different message from an unknown type.
                    Stream s;
                    s.Header().Library().BoxLayout().i32(7).Mark().u8(11);
                    return s;
                },
                "MessageEnd record as a value"},
        Refusal{"ReferenceCycle",
                [] {
                    // class Node { object next; }: 1 -> 3 -> 1
                    Stream s;
                    s.Header().Library().u8(3).i32(1).str("Node").i32(1).str("next").i32(2).u8(9).i32(3);
                    // Object 3 borrows the layout of object 1 and refers back to it. The mark is
                    // on this closing reference, since the one from 1 to 3 is fine on its own.
                    s.u8(1).i32(3).i32(1).Mark().u8(9).i32(1).End();
                    return s;
                },
                "cycle"},
        Refusal{"NestedTooDeeply", deep_nesting, "nested too deeply"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(ReaderTest, RefusesEveryTruncationWithAnOffsetInsideTheData) {
    std::vector<std::uint8_t> whole = ValidBox().bytes;
    // Covers the lengths from empty to one byte short; the full length is left out because it is
    // valid.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        ReadResult r = Reader::Read(part);
        ASSERT_FALSE(r.ok) << "cut at " << cut;
        // The offset may equal the cut, which is the position just past the last byte, where the
        // data ran out.
        EXPECT_LE(r.errorOffset, cut);
        EXPECT_EQ(r.error.rfind("offset " + std::to_string(r.errorOffset) + ": ", 0), 0u) << r.error;
    }
}

TEST(ReaderTest, AcceptsSharedObjectsThatFormNoCycle) {
    // Two members refer to one array.
    Stream s;
    // Both members are declared as Int32 arrays and both refer to id 3. A cycle check that refused
    // any object reached twice would wrongly reject this.
    s.Header().Library().u8(5).i32(1).str("Pair").i32(2).str("a").str("b").u8(7).u8(7).u8(8).u8(8).i32(2);
    s.u8(9).i32(3).u8(9).i32(3).IntArray(3, {4}).End();
    ReadResult r = Reader::Read(s.bytes);
    ASSERT_TRUE(r.ok) << r.error;
    const ClassObject* pair = r.document.root->AsClass();
    // Same address, so the reader shares one array between the members instead of making a copy
    // for each.
    EXPECT_EQ(pair->Find("a")->value.object, pair->Find("b")->value.object);
}

}  // namespace
}  // namespace nrbf
