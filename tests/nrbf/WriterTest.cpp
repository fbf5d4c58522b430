/*
 * Builds object graphs in memory, sends them through Writer::Write and checks the result both as
 * raw bytes and by reading it back with Reader::Read. A Document owns its objects, and they refer
 * to each other by the addresses that Add hands out, so an object is added before whatever points
 * at it. Those addresses have to stay good through later Add calls and through returning the
 * Document by value. The ids and offsets compared below are those the reader reports for the
 * written stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace nrbf {
namespace {

constexpr const char* kLib = "Lib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Returns the address of the array inside `doc`, ready for Value::Ref, so the pointer is of use
// only while that document lives.
const Object* ints(Document& doc, std::vector<std::int32_t> values) {
    PrimitiveArray a;
    for (std::int32_t v : values) a.items.push_back(Primitive::Int32(v));
    return &doc.Add(std::move(a));
}

// Box { int[] a; Item[] items; } with two Items { int[] v; }.
Document BoxWithItems() {
    Document doc;
    ObjectArray items;
    items.elementType = MemberType::ClassNamed("Item", kLib);
    for (int i = 0; i < 2; ++i) {
        // Evaluating the member list adds the `v` array first, then the item itself is added
        // below. The insertion order is thus v0, item0, v1, item1, items, a, box, almost the
        // reverse of the order expected in the stream, so ids taken from insertion order would
        // fail.
        ClassObject item{"Item",
                         kLib,
                         false,
                         {{"v", MemberType::ArrayOf(PrimitiveType::Int32), Value::Ref(ints(doc, {i}))}}};
        items.items.push_back(Value::Ref(&doc.Add(std::move(item))));
    }
    const Object* itemArray = &doc.Add(std::move(items));
    ClassObject box{"Box", kLib, false, {}};
    box.members = {{"a", MemberType::ArrayOf(PrimitiveType::Int32), Value::Ref(ints(doc, {5, 6}))},
                   {"items", MemberType::ClassNamed("Item[]", kLib), Value::Ref(itemArray)}};
    doc.root = &doc.Add(std::move(box));
    return doc;
}

// Both the cast and the lookup are dereferenced unchecked: `o` must be a class object that has a
// member called `name`.
const Object* member_object(const Object& o, const char* name) {
    return o.AsClass()->Find(name)->value.object;
}

TEST(WriterTest, NumbersAndOrdersObjectsAsTheFormatterDoes) {
    std::vector<std::uint8_t> bytes = Writer::Write(BoxWithItems());
    ReadResult r = Reader::Read(bytes);
    ASSERT_TRUE(r.ok) << r.error;
    const Object& box = *r.document.root;
    const Object* a = member_object(box, "a");
    const Object* items = member_object(box, "items");
    const Object* item0 = items->AsObjectArray()->items[0].object;
    const Object* item1 = items->AsObjectArray()->items[1].object;
    const Object* v0 = member_object(*item0, "v");
    const Object* v1 = member_object(*item1, "v");

    // Root 1, library 2, then ids in the order objects are met; each referrer comes before its objects.
    EXPECT_EQ(box.id, 1);
    // The stream header takes 17 bytes, one for the record type and four 32-bit integers, so index
    // 17 is the first record after it and index 18 the low byte of the library's id.
    EXPECT_EQ(bytes[17], static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    EXPECT_EQ(bytes[18], 2);
    // Breadth first: both items come before either item's own array.
    std::vector<const Object*> order{&box, a, items, item0, item1, v0, v1};
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Id 2 belongs to the library, so the objects get 1, 3, 4 and so on up to 8 for v1.
        EXPECT_EQ(order[i]->id, i == 0 ? 1 : static_cast<std::int32_t>(i + 2)) << "object " << i;
        if (i > 0) {
            EXPECT_LT(order[i - 1]->offset, order[i]->offset) << "object " << i;
        }
    }
    // The Item layout is written once, then referred to.
    EXPECT_EQ(bytes[item0->offset], static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes));
    EXPECT_EQ(bytes[item1->offset], static_cast<std::uint8_t>(RecordType::ClassWithId));
    EXPECT_EQ(bytes[items->offset], static_cast<std::uint8_t>(RecordType::BinaryArray));
    std::string text(bytes.begin(), bytes.end());
    // Equal first and last positions mean the library name is not repeated, though the box, both
    // items and the array's element type carry it.
    EXPECT_EQ(text.find(kLib), text.rfind(kLib));

    // What we read we write back byte for byte.
    EXPECT_EQ(Writer::Write(r.document), bytes);
}

TEST(WriterTest, WritesRunsOfNullsAsOneRecord) {
    Document doc;
    const Object* s = &doc.Add(StringObject{"x"});
    ObjectArray a;
    // Slots that are not assigned below stay null: 0 and 1 at the front, 4 to 302 at the end.
    a.items.resize(303);
    a.items[2] = Value::Ref(s);
    a.items[3] = Value::Of(Primitive::Boolean(true));
    doc.root = &doc.Add(std::move(a));
    std::vector<std::uint8_t> bytes = Writer::Write(doc);

    // {null, null, "x", true, 299 nulls}
    std::vector<std::uint8_t> twoNulls{13, 2, 6};
    // 299 does not fit in one byte, so record 14 holds a 32-bit count, low byte first: 0x12B
    // becomes 2B 01 00 00. The 11 is the record that ends the message.
    std::vector<std::uint8_t> manyNulls{14, 0x2B, 0x01, 0, 0, 11};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), twoNulls.begin(), twoNulls.end()), bytes.end());
    // Comparing backwards pins the long run to the very end of the stream.
    EXPECT_TRUE(std::equal(manyNulls.rbegin(), manyNulls.rend(), bytes.rbegin()));

    ReadResult r = Reader::Read(bytes);
    ASSERT_TRUE(r.ok) << r.error;
    const ObjectArray* back = r.document.root->AsObjectArray();
    ASSERT_EQ(back->items.size(), 303u);
    EXPECT_EQ(back->items[1].kind, Value::Kind::Null);
    EXPECT_EQ(back->items[2].object->AsString()->value, "x");
    EXPECT_EQ(back->items[3].primitive, Primitive::Boolean(true));
    EXPECT_EQ(back->items[302].kind, Value::Kind::Null);
}

TEST(WriterTest, RefusesAValueThatDoesNotFitItsMember) {
    Document doc;
    // The member is declared Int32 but holds a Boolean; the writer has to throw rather than write
    // a value that contradicts the declared type.
    ClassObject c{
        "C", kLib, false, {{"n", MemberType::Of(PrimitiveType::Int32), Value::Of(Primitive::Boolean(true))}}};
    doc.root = &doc.Add(std::move(c));
    EXPECT_THROW(Writer::Write(doc), std::invalid_argument);
}

}  // namespace
}  // namespace nrbf
