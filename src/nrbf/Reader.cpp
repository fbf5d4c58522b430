/*
 * Turns the bytes of a binary serialization stream into a document of linked objects, or into an
 * error text with the offset where reading stopped. A private parser walks the bytes once with a
 * single cursor, creating objects as their records appear and filing them by id; class layouts and
 * library names are filed too, because later records refer back to them. References may point
 * forward, so they are queued and patched after the last record, and only then is the graph
 * searched for cycles. Failures inside the parser travel as exceptions and are turned into a
 * result at the public entry point.
 */
#include "nrbf/Reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace nrbf {
namespace {

// Thrown wherever parsing must stop. The offset counts from the start of the input and usually
// marks where the faulty field or record begins, not where the cursor had got to.
struct ParseError {
    std::size_t offset;
    std::string message;
};

// Class layout shared by the records that reuse it through ClassWithId.
struct ClassMeta {
    // Copied into every object built from this layout, so a later record that names only the
    // layout still yields a fully named object.
    std::string name;
    std::string library;
    bool system = false;
    // False when the record carried no type information; the members then keep default types and
    // their values are read as full value records.
    bool typed = false;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
};

// A reference whose target is known only once the whole stream is read.
struct Fixup {
    // Owner plus index is stored instead of a pointer to the slot, because the owner's vector may
    // still grow and move its slots while the rest of the stream is read.
    Object* owner;
    std::size_t index;  // member or element index
    std::int32_t target;
    std::size_t offset;
    // Kept so that the type check an inline object gets at once can be made for the referenced
    // object when it is finally looked up.
    MemberType declared;
};

// What one value record turned out to be.
struct ValueRecord {
    // Carries its own offset into the stream, which the cycle search later uses for its error
    // position. Callers ignore this value when nullCount is above 0 and build their own nulls.
    Value value;
    std::int64_t nullCount = 0;  // > 0 for a run of nulls (one or many)
    // Set only for a reference record; the value is then marked as an object, but its pointer is
    // filled in by Resolve.
    std::optional<std::int32_t> reference;
};

// Bounds the recursion from ReadObjectRecord through the member and element readers and back. A
// top-level record has depth 0, so depth 64 is still accepted and 65 is refused. References do not
// recurse and so do not count.
constexpr int kMaxNesting = 64;

// Gives a lower bound on the stored size, used to reject array lengths before anything is
// reserved. Types of variable size fall under the default of 1: a Char takes at least its lead
// byte and a Decimal at least the length byte of its text.
std::size_t min_size(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 1;
    }
}

// File text quoted in a message: control bytes masked and kept short, so the message stays one line.
std::string printable(const std::string& s) {
    std::string out;
    // The cast to unsigned matters where char is signed: without it, bytes from 0x80 up would be
    // negative, compare below 0x20 and be masked as well. A 70-byte name comes out as 60
    // characters plus the dots.
    for (char c : s.substr(0, 60)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    return s.size() > 60 ? out + "..." : out;
}

bool is_array_name(const std::string& name) {
    return name.ends_with("[]");
}

// Whether an object may stand where `declared` is expected.
bool fits(const MemberType& declared, const Object& target) {
    switch (declared.binaryType) {
        case BinaryType::Primitive:
            return false;
        case BinaryType::Object:
            return true;
        case BinaryType::String:
            return target.AsString() != nullptr;
        case BinaryType::PrimitiveArray: {
            const PrimitiveArray* a = target.AsPrimitiveArray();
            // Element types must match exactly; an Int32 array does not fit a slot declared as a
            // UInt32 array.
            return a != nullptr && a->type == declared.primitive;
        }
        case BinaryType::ObjectArray: {
            const ObjectArray* a = target.AsObjectArray();
            return a != nullptr && a->elementType.binaryType == BinaryType::Object;
        }
        case BinaryType::StringArray: {
            const ObjectArray* a = target.AsObjectArray();
            return a != nullptr && a->elementType.binaryType == BinaryType::String;
        }
        case BinaryType::SystemClass:
            // For a declared name such as "Foo[]" the target must be some kind of array, which is
            // tested by ruling out classes and strings. The element type is not compared.
            if (is_array_name(declared.className))
                return target.AsClass() == nullptr && target.AsString() == nullptr;
            // Other system-class slots take an object of whatever kind, so a string or an array
            // passes here, unlike in the Class case below.
            return true;
        case BinaryType::Class:
            // The instance may be of a class derived from the declared one, so only its kind is checked.
            if (is_array_name(declared.className))
                return target.AsClass() == nullptr && target.AsString() == nullptr;
            return target.AsClass() != nullptr;
    }
    return false;
}

// Names a declared type for error messages. Class names come from the stream, so they go through
// printable first.
std::string describe(const MemberType& t) {
    switch (t.binaryType) {
        case BinaryType::Primitive:
            return std::string(PrimitiveName(t.primitive));
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return "class " + printable(t.className);
        case BinaryType::ObjectArray:
            return "Object[]";
        case BinaryType::StringArray:
            return "String[]";
        case BinaryType::PrimitiveArray:
            return std::string(PrimitiveName(t.primitive)) + "[]";
    }
    return "?";
}

// Holds the state of one pass over one input. Run moves the document out at the end, so an
// instance serves for a single call.
class Parser {
  public:
    explicit Parser(std::span<const std::uint8_t> bytes)
        : data_(bytes), elementBudget_(16 * bytes.size() + 65536) {}

    Document Run() {
        std::size_t start = pos_;
        if (ReadByte() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            throw ParseError{start, "not a serialization header"};
        // Remembered because the root id can be checked only after all objects are read, and the
        // error should still point at the header field.
        std::size_t rootAt = pos_;
        std::int32_t rootId = ReadInt32();
        ReadInt32();  // header id
        std::size_t versionAt = pos_;
        std::int32_t major = ReadInt32();
        std::int32_t minor = ReadInt32();
        if (major != 1 || minor != 0) throw ParseError{versionAt, "unsupported format version"};

        // Reads records until the end marker. Input that stops without one fails in ReadByte with
        // a truncation error, so the loop cannot run past the data.
        for (;;) {
            std::size_t at = pos_;
            std::uint8_t type = ReadByte();
            if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
            // Libraries are not objects: they only fill the table that later class records and
            // type descriptions look up.
            if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary(at);
                continue;
            }
            if (!IsObjectRecord(type))
                throw ParseError{at, "unexpected " + RecordName(type) + " at top level"};
            ReadObjectRecord(type, at, 0);
        }
        // The end marker must be the last byte; trailing data is an error and is not ignored.
        if (pos_ != data_.size()) throw ParseError{pos_, "unexpected bytes after the message end"};

        // Has to run before CheckAcyclic, which follows the object pointers that this step fills
        // in. It covers every queued reference, including those in objects the root does not
        // reach.
        Resolve();
        auto root = objects_.find(rootId);
        if (root == objects_.end()) throw ParseError{rootAt, "the root id names no object"};
        doc_.root = root->second;
        // Only what can be reached from the root is searched; a cycle among objects outside that
        // part of the graph is not reported.
        CheckAcyclic(*root->second);
        // The explicit move is needed because doc_ is a member, which a plain return would copy.
        // The root and the slots hold pointers to the document's objects, so the move must leave
        // those objects at their addresses.
        return std::move(doc_);
    }

  private:
    // Relies on pos_ never exceeding the data size; otherwise the unsigned subtraction would wrap
    // to a huge number. Each reader keeps this by checking before it advances.
    std::size_t Remaining() const { return data_.size() - pos_; }

    void Need(std::size_t n, const char* what) const {
        // Compares n with what is left instead of adding it to pos_, so a huge n cannot overflow
        // the sum.
        if (n > Remaining()) throw ParseError{pos_, std::string("truncated ") + what};
    }

    std::uint8_t ReadByte() {
        Need(1, "record");
        return data_[pos_++];
    }

    template <typename T>
    T ReadRaw(const char* what) {
        Need(sizeof(T), what);
        T v;
        // Copied bytewise because a value may start at an odd offset, where reading through a cast
        // pointer would be undefined.
        std::memcpy(&v, data_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        if constexpr (std::endian::native == std::endian::big) {
            // The format is little endian.
            auto* b = reinterpret_cast<std::uint8_t*>(&v);
            std::reverse(b, b + sizeof(T));
        }
        return v;
    }

    std::int32_t ReadInt32() { return ReadRaw<std::int32_t>("integer"); }

    // A count that must be non-negative and leave room for `perItem` bytes per item.
    std::int32_t ReadCount(std::size_t perItem, const char* what) {
        std::size_t at = pos_;
        std::int32_t n = ReadInt32();
        if (n < 0) throw ParseError{at, std::string("negative ") + what};
        // Dividing the remaining bytes avoids the overflow a multiplication could cause. With
        // perItem 0 only the sign is checked; array readers use that because the element type
        // comes after the length, or because null runs let few bytes cover many elements.
        if (perItem > 0 && static_cast<std::size_t>(n) > Remaining() / perItem)
            throw ParseError{at, std::string(what) + " " + std::to_string(n) + " exceeds the remaining data"};
        return n;
    }

    // Reads a length in groups of seven bits, lowest group first, where a set high bit means
    // another byte follows, and then that many bytes of text. The bytes AC 02 give 0x2C | (2 << 7)
    // = 44 + 256 = 300. Zero is valid and gives an empty string.
    std::string ReadString() {
        std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) throw ParseError{at, "string length is malformed"};
            std::uint8_t b = ReadByte();
            // The fifth byte may add only three bits, since 28 + 3 = 31. Larger values, or a
            // continuation bit here, would push the length beyond the positive 32-bit range.
            if (shift == 28 && (b & 0xF8) != 0) throw ParseError{at, "string length is malformed"};
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        // Checked before the string is built, so a false length cannot cause a large allocation.
        if (length > Remaining()) throw ParseError{at, "string length exceeds the remaining data"};
        std::string s(reinterpret_cast<const char*>(data_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    // Called before an array reserves its storage. The budget is shared and never refilled, so
    // many medium arrays are stopped just as one large array is.
    void SpendElements(std::int64_t n, std::size_t at) {
        if (n > elementBudget_) throw ParseError{at, "array lengths exceed what the data can describe"};
        elementBudget_ -= n;
    }

    // Tells records that create an object with an id from the rest. Both the top-level loop and
    // ReadValueRecord ask this before calling ReadObjectRecord, and its list must match the cases
    // handled there.
    static bool IsObjectRecord(std::uint8_t type) {
        switch (static_cast<RecordType>(type)) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    static std::string RecordName(std::uint8_t type) {
        // Indexed directly by the record type byte, so the order of the names has to follow the
        // numeric values of RecordType. Bytes beyond the table are reported by number.
        static const char* const names[] = {"SerializationHeader",
                                            "ClassWithId",
                                            "SystemClassWithMembers",
                                            "ClassWithMembers",
                                            "SystemClassWithMembersAndTypes",
                                            "ClassWithMembersAndTypes",
                                            "BinaryObjectString",
                                            "BinaryArray",
                                            "MemberPrimitiveTyped",
                                            "MemberReference",
                                            "ObjectNull",
                                            "MessageEnd",
                                            "BinaryLibrary",
                                            "ObjectNullMultiple256",
                                            "ObjectNullMultiple",
                                            "ArraySinglePrimitive",
                                            "ArraySingleObject",
                                            "ArraySingleString"};
        if (type < std::size(names)) return std::string(names[type]) + " record";
        return "unknown record type " + std::to_string(type);
    }

    PrimitiveType ReadPrimitiveCode() {
        std::size_t at = pos_;
        std::uint8_t code = ReadByte();
        // ReadPrimitive has no default case, so codes that do not denote a storable value must be
        // refused here.
        if (!IsValuePrimitive(code)) throw ParseError{at, "invalid primitive type " + std::to_string(code)};
        return static_cast<PrimitiveType>(code);
    }

    // Widens each stored value to a few types: signed integers to 64-bit signed, unsigned ones to
    // 64-bit unsigned, and Single to double. The type field keeps the original kind, which the
    // value alone no longer shows.
    Primitive ReadPrimitive(PrimitiveType type) {
        Primitive p;
        p.type = type;
        switch (type) {
            case PrimitiveType::Boolean: {
                std::size_t at = pos_;
                std::uint8_t b = ReadRaw<std::uint8_t>("boolean");
                if (b > 1) throw ParseError{at, "boolean byte " + std::to_string(b) + " is neither 0 nor 1"};
                p.value = b == 1;
                break;
            }
            case PrimitiveType::Byte:
                p.value = std::uint64_t{ReadRaw<std::uint8_t>("byte")};
                break;
            case PrimitiveType::SByte:
                p.value = std::int64_t{ReadRaw<std::int8_t>("sbyte")};
                break;
            case PrimitiveType::Int16:
                p.value = std::int64_t{ReadRaw<std::int16_t>("int16")};
                break;
            case PrimitiveType::UInt16:
                p.value = std::uint64_t{ReadRaw<std::uint16_t>("uint16")};
                break;
            case PrimitiveType::Int32:
                p.value = std::int64_t{ReadRaw<std::int32_t>("int32")};
                break;
            case PrimitiveType::UInt32:
                p.value = std::uint64_t{ReadRaw<std::uint32_t>("uint32")};
                break;
            case PrimitiveType::Int64:
            // Both time types are kept as their raw 64-bit number, without any conversion to a
            // date or a duration.
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                p.value = ReadRaw<std::int64_t>("int64");
                break;
            case PrimitiveType::UInt64:
                p.value = ReadRaw<std::uint64_t>("uint64");
                break;
            case PrimitiveType::Single:
                p.value = double{ReadRaw<float>("single")};
                break;
            case PrimitiveType::Double:
                p.value = ReadRaw<double>("double");
                break;
            case PrimitiveType::Decimal:
                // A decimal is stored as length-prefixed text and stays text here; its digits are
                // not checked.
                p.value = ReadString();
                break;
            case PrimitiveType::Char:
                p.value = ReadChar();
                break;
        }
        return p;
    }

    // A char is stored as its UTF-8 bytes.
    std::int64_t ReadChar() {
        std::size_t at = pos_;
        std::uint8_t lead = ReadRaw<std::uint8_t>("char");
        // The lead byte tells how many continuation bytes follow. A continuation byte in first
        // place, or a lead of 0xF8 and above, matches none of the patterns and gives -1.
        int extra = lead < 0x80             ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
        if (extra < 0) throw ParseError{at, "malformed char"};
        // Strips the length marker from the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two
        // or three extra bytes. For E2 82 AC the steps are 0x2, then 0x82, then 0x20AC.
        std::int64_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) {
            std::uint8_t b = ReadRaw<std::uint8_t>("char");
            if ((b & 0xC0) != 0x80) throw ParseError{at, "malformed char"};
            cp = (cp << 6) | (b & 0x3F);
        }
        return cp;
    }

    void ReadLibrary(std::size_t at) {
        std::int32_t id = ReadInt32();
        std::string name = ReadString();
        // A second definition is refused even when the name is the same, so an id keeps one
        // meaning for the whole stream.
        if (!libraries_.emplace(id, std::move(name)).second) throw ParseError{at, "library id defined twice"};
    }

    // A library must be defined earlier in the stream than its first use; unlike object
    // references, library ids are not looked up again later.
    const std::string& Library(std::int32_t id, std::size_t at) {
        auto it = libraries_.find(id);
        if (it == libraries_.end())
            throw ParseError{at, "library id " + std::to_string(id) + " names no library"};
        return it->second;
    }

    // Reads the extra data that follows a type code. Only primitives, primitive arrays and the two
    // class kinds have such data; for the others nothing is consumed.
    MemberType ReadTypeInfo(BinaryType type) {
        MemberType t;
        t.binaryType = type;
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                t.primitive = ReadPrimitiveCode();
                break;
            case BinaryType::SystemClass:
                t.className = ReadString();
                break;
            case BinaryType::Class: {
                t.className = ReadString();
                std::size_t at = pos_;
                t.library = Library(ReadInt32(), at);
                break;
            }
            default:
                break;
        }
        return t;
    }

    BinaryType ReadBinaryType() {
        std::size_t at = pos_;
        std::uint8_t code = ReadByte();
        if (code > 7) throw ParseError{at, "invalid member type " + std::to_string(code)};
        return static_cast<BinaryType>(code);
    }

    // The one place where objects enter the document and the id table. The id is tested before
    // adding, so a duplicate never gets into the document. The table keeps the object's address,
    // so the document must not relocate objects as it grows.
    Object& NewObject(decltype(Object::node) node, std::int32_t id, std::size_t at) {
        if (objects_.count(id) != 0)
            throw ParseError{at, "object id " + std::to_string(id) + " defined twice"};
        Object& o = doc_.Add(std::move(node), id, at);
        objects_.emplace(id, &o);
        return o;
    }

    Object& ReadObjectRecord(std::uint8_t type, std::size_t at, int depth) {
        if (depth > kMaxNesting) throw ParseError{at, "objects nested too deeply"};
        switch (static_cast<RecordType>(type)) {
            case RecordType::ClassWithId: {
                std::int32_t id = ReadInt32();
                std::size_t metaAt = pos_;
                // The second id is that of an earlier object whose record spelled out the layout
                // in full. An object that itself borrowed its layout is not in metas_ and cannot
                // be named here.
                auto meta = metas_.find(ReadInt32());
                if (meta == metas_.end()) throw ParseError{metaAt, "ClassWithId refers to no class layout"};
                return ReadClassValues(meta->second, id, at, depth);
            }
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                return ReadClass(static_cast<RecordType>(type), at, depth);
            case RecordType::BinaryObjectString: {
                std::int32_t id = ReadInt32();
                return NewObject(StringObject{ReadString()}, id, at);
            }
            case RecordType::ArraySinglePrimitive: {
                std::int32_t id = ReadInt32();
                std::size_t lengthAt = pos_;
                std::int32_t length = ReadCount(0, "array length");
                PrimitiveType p = ReadPrimitiveCode();
                // The element type comes after the length, so the size test has to wait until
                // here. Ten doubles with 79 bytes left fail, because 79 / 8 = 9.
                if (static_cast<std::size_t>(length) > Remaining() / min_size(p))
                    throw ParseError{
                        lengthAt, "array length " + std::to_string(length) + " exceeds the remaining data"};
                return ReadPrimitiveItems(p, length, id, at);
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                std::int32_t id = ReadInt32();
                std::size_t lengthAt = pos_;
                std::int32_t length = ReadCount(0, "array length");
                MemberType element;
                element.binaryType = static_cast<RecordType>(type) == RecordType::ArraySingleString
                                         ? BinaryType::String
                                         : BinaryType::Object;
                return ReadObjectItems(std::move(element), length, id, at, lengthAt, depth);
            }
            case RecordType::BinaryArray:
                return ReadBinaryArray(at, depth);
            default:
                throw ParseError{at, "unexpected " + RecordName(type)};
        }
    }

    // Reads a class record that brings its own layout, files that layout under the object's id for
    // later ClassWithId records, and then reads the values that follow it.
    Object& ReadClass(RecordType type, std::size_t at, int depth) {
        ClassMeta meta;
        meta.system =
            type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
        meta.typed = type == RecordType::SystemClassWithMembersAndTypes ||
                     type == RecordType::ClassWithMembersAndTypes;
        std::int32_t id = ReadInt32();
        meta.name = ReadString();
        // Each name takes at least its one length byte, so the count can be bounded by the
        // remaining bytes before memory is reserved.
        std::int32_t count = ReadCount(1, "member count");
        meta.memberNames.reserve(count);
        for (std::int32_t i = 0; i < count; ++i) {
            std::size_t nameAt = pos_;
            std::string name = ReadString();
            if (std::find(meta.memberNames.begin(), meta.memberNames.end(), name) != meta.memberNames.end())
                throw ParseError{nameAt, "member name '" + printable(name) + "' appears twice"};
            meta.memberNames.push_back(std::move(name));
        }
        meta.memberTypes.resize(count);  // Object for untyped records
        if (meta.typed) {
            Need(static_cast<std::size_t>(count), "member types");
            std::vector<BinaryType> kinds;
            kinds.reserve(count);
            // The stream holds all type codes first and then the extra data of each, so two passes
            // are needed; reading the extra data right after each code would lose the position.
            for (std::int32_t i = 0; i < count; ++i) kinds.push_back(ReadBinaryType());
            for (std::int32_t i = 0; i < count; ++i) meta.memberTypes[i] = ReadTypeInfo(kinds[i]);
        }
        // The library id comes after the member types, and system classes have none.
        if (!meta.system) {
            std::size_t libAt = pos_;
            meta.library = Library(ReadInt32(), libAt);
        }
        // Tested before the layout is filed: emplace would silently keep an older layout under the
        // same id. Each filed layout belongs to an object that is registered right afterwards, so
        // an id unknown to objects_ is unknown to metas_ too.
        if (objects_.count(id) != 0)
            throw ParseError{at, "object id " + std::to_string(id) + " defined twice"};
        auto [it, fresh] = metas_.emplace(id, std::move(meta));
        (void)fresh;
        // The layout is passed by reference while nested records may add more layouts. This works
        // because inserting into a std::map leaves existing entries in place.
        return ReadClassValues(it->second, id, at, depth);
    }

    Object& ReadClassValues(const ClassMeta& meta, std::int32_t id, std::size_t at, int depth) {
        ClassObject c;
        c.name = meta.name;
        c.library = meta.library;
        c.system = meta.system;
        c.members.reserve(meta.memberNames.size());
        // Registered before its values are read, so a nested object that reuses this id is caught
        // as a duplicate. The members reference below stays in use while nested objects are added,
        // which again needs stable object addresses.
        Object& o = NewObject(std::move(c), id, at);
        auto& members = std::get<ClassObject>(o.node).members;
        std::size_t n = meta.memberNames.size();
        // There is no increment in the loop header because one record may fill several members;
        // each branch advances i by what it consumed.
        for (std::size_t i = 0; i < n;) {
            const MemberType& type = meta.memberTypes[i];
            std::size_t valueAt = pos_;
            // Members declared primitive are stored raw, without a record type byte, so they must
            // not go through ReadValueRecord.
            if (type.binaryType == BinaryType::Primitive) {
                Value v = Value::Of(ReadPrimitive(type.primitive));
                v.offset = valueAt;
                members.push_back({meta.memberNames[i], type, std::move(v)});
                ++i;
                continue;
            }
            ValueRecord r = ReadValueRecord(type, depth);
            if (r.nullCount > 0) {
                // With 10 members and i at 7, a run of 3 just fits and a run of 4 is refused. A
                // run may not spill over into the next object.
                if (static_cast<std::size_t>(r.nullCount) > n - i)
                    throw ParseError{valueAt, "null run longer than the members left"};
                for (std::int64_t k = 0; k < r.nullCount; ++k, ++i) {
                    Value v;
                    v.offset = valueAt;
                    members.push_back({meta.memberNames[i], meta.memberTypes[i], v});
                }
                continue;
            }
            // Must come before the push, while members.size() is still the index the new member
            // will get.
            if (r.reference) fixups_.push_back({&o, members.size(), *r.reference, valueAt, type});
            members.push_back({meta.memberNames[i], type, std::move(r.value)});
            ++i;
        }
        return o;
    }

    // Items are stored raw and cannot contain objects, so the array is registered only once it is
    // filled. Callers have already checked the length against the remaining bytes, which makes the
    // reserve below reasonable.
    Object& ReadPrimitiveItems(PrimitiveType p, std::int32_t length, std::int32_t id, std::size_t at) {
        SpendElements(length, at);
        PrimitiveArray a;
        a.type = p;
        a.items.reserve(length);
        for (std::int32_t i = 0; i < length; ++i) a.items.push_back(ReadPrimitive(p));
        return NewObject(std::move(a), id, at);
    }

    Object& ReadObjectItems(MemberType element, std::int32_t length, std::int32_t id, std::size_t at,
                            std::size_t lengthAt, int depth) {
        // The length is charged to the budget instead of being compared with the remaining bytes,
        // since an array of 1000 nulls can legally be a single short record.
        SpendElements(length, lengthAt);
        ObjectArray a;
        a.elementType = element;
        // An element that is not part of a null run needs at least one byte, so reserving more
        // than the remaining bytes would trust the length too far. Long null runs can still make
        // the vector grow past this.
        a.items.reserve(std::min<std::size_t>(length, Remaining()));
        Object& o = NewObject(std::move(a), id, at);
        auto& items = std::get<ObjectArray>(o.node).items;
        std::size_t n = static_cast<std::size_t>(length);
        while (items.size() < n) {
            std::size_t valueAt = pos_;
            if (element.binaryType == BinaryType::Primitive) {
                Value v = Value::Of(ReadPrimitive(element.primitive));
                v.offset = valueAt;
                items.push_back(std::move(v));
                continue;
            }
            ValueRecord r = ReadValueRecord(element, depth);
            if (r.nullCount > 0) {
                if (static_cast<std::size_t>(r.nullCount) > n - items.size())
                    throw ParseError{valueAt, "null run longer than the array"};
                Value v;
                v.offset = valueAt;
                // The nulls of a run all carry the offset of the record that produced them.
                items.insert(items.end(), static_cast<std::size_t>(r.nullCount), v);
                continue;
            }
            if (r.reference) fixups_.push_back({&o, items.size(), *r.reference, valueAt, element});
            items.push_back(std::move(r.value));
        }
        return o;
    }

    // Handles the general array record, which states shape, rank, length and element type in that
    // order. One-dimensional arrays are passed on to the same two item readers that the simpler
    // array records use.
    Object& ReadBinaryArray(std::size_t at, int depth) {
        std::int32_t id = ReadInt32();
        std::size_t shapeAt = pos_;
        std::uint8_t shape = ReadByte();
        if (shape > 5) throw ParseError{shapeAt, "invalid array shape " + std::to_string(shape)};
        std::size_t rankAt = pos_;
        std::int32_t rank = ReadInt32();
        // Single (0) and jagged (1) arrays of rank one are all a profile can hold.
        if ((shape != 0 && shape != 1) || rank != 1)
            throw ParseError{rankAt, "multi-dimensional and offset arrays are not supported"};
        std::size_t lengthAt = pos_;
        std::int32_t length = ReadCount(0, "array length");
        MemberType element = ReadTypeInfo(ReadBinaryType());
        if (element.binaryType == BinaryType::Primitive) {
            if (static_cast<std::size_t>(length) > Remaining() / min_size(element.primitive))
                throw ParseError{lengthAt,
                                 "array length " + std::to_string(length) + " exceeds the remaining data"};
            // Primitive elements are stored raw, so they end up as a PrimitiveArray; other element
            // types become an ObjectArray.
            return ReadPrimitiveItems(element.primitive, length, id, at);
        }
        return ReadObjectItems(std::move(element), length, id, at, lengthAt, depth);
    }

    // One value record of a member or element that is not stored raw.
    ValueRecord ReadValueRecord(const MemberType& declared, int depth) {
        for (;;) {
            std::size_t at = pos_;
            std::uint8_t type = ReadByte();
            ValueRecord r;
            r.value.offset = at;
            switch (static_cast<RecordType>(type)) {
                case RecordType::BinaryLibrary:
                    ReadLibrary(at);
                    // Library definitions may stand directly before a value. They are filed and
                    // the loop goes on to the next record, so the caller sees only the value.
                    continue;
                case RecordType::ObjectNull:
                    r.nullCount = 1;
                    return r;
                case RecordType::ObjectNullMultiple256: {
                    r.nullCount = ReadByte();
                    // A zero count has to be refused, because callers take nullCount 0 to mean
                    // that a real value was read.
                    if (r.nullCount == 0) throw ParseError{at, "empty null run"};
                    return r;
                }
                case RecordType::ObjectNullMultiple: {
                    r.nullCount = ReadInt32();
                    if (r.nullCount <= 0) throw ParseError{at, "empty null run"};
                    return r;
                }
                case RecordType::MemberReference: {
                    // The target may not have been read yet, so only its id is returned; the
                    // caller queues it with the slot's position.
                    r.reference = ReadInt32();
                    r.value.kind = Value::Kind::Object;
                    return r;
                }
                case RecordType::MemberPrimitiveTyped: {
                    // Boxed values sit in object slots and in system-class ones (nullables).
                    if (declared.binaryType != BinaryType::Object &&
                        declared.binaryType != BinaryType::SystemClass)
                        throw ParseError{at, "a primitive where " + describe(declared) + " is declared"};
                    r.value.kind = Value::Kind::Primitive;
                    // A boxed value brings its own type code, since the declared type does not
                    // tell which primitive it is.
                    r.value.primitive = ReadPrimitive(ReadPrimitiveCode());
                    return r;
                }
                default:
                    break;
            }
            if (!IsObjectRecord(type)) throw ParseError{at, "unexpected " + RecordName(type) + " as a value"};
            // The only place where depth grows, which makes it count objects stored inside one
            // another.
            Object& o = ReadObjectRecord(type, at, depth + 1);
            if (!fits(declared, o))
                throw ParseError{at, "value does not fit its declared type " + describe(declared)};
            r.value.kind = Value::Kind::Object;
            r.value.object = &o;
            return r;
        }
    }

    // Looks up each queued reference now that every object is known, applies the type check and
    // writes the pointer into the slot. Several slots may end up sharing one object.
    void Resolve() {
        for (const Fixup& f : fixups_) {
            auto it = objects_.find(f.target);
            if (it == objects_.end())
                throw ParseError{f.offset,
                                 "reference to object " + std::to_string(f.target) + ", which is not there"};
            if (!fits(f.declared, *it->second))
                throw ParseError{f.offset,
                                 "referenced object does not fit its declared type " + describe(f.declared)};
            Value* slot = nullptr;
            // Only the class and object-array readers queue fixups, so an owner that is not a
            // class must be an ObjectArray.
            if (auto* c = std::get_if<ClassObject>(&f.owner->node))
                slot = &c->members[f.index].value;
            else
                slot = &std::get<ObjectArray>(f.owner->node).items[f.index];
            slot->object = it->second;
        }
    }

    // Walks the graph from the root without recursion; a path that returns to an object on it is refused.
    void CheckAcyclic(const Object& root) {
        enum class Mark : std::uint8_t { Unseen, OnPath, Done };
        std::unordered_map<const Object*, Mark> marks;
        struct Frame {
            const Object* object;
            std::size_t next;
        };
        // The i-th outgoing slot of an object; false once there are no more.
        auto child = [](const Object& o, std::size_t i, const Object*& out, std::size_t& offset) {
            const Value* v = nullptr;
            // Strings and primitive arrays match neither branch, so they report no slots and are
            // finished at once.
            if (const ClassObject* c = o.AsClass()) {
                if (i < c->members.size()) v = &c->members[i].value;
            } else if (const ObjectArray* a = o.AsObjectArray()) {
                if (i < a->items.size()) v = &a->items[i];
            }
            if (v == nullptr) return false;
            out = v->object;
            offset = v->offset;
            return true;
        };
        std::vector<Frame> stack{{&root, 0}};
        marks[&root] = Mark::OnPath;
        while (!stack.empty()) {
            Frame& f = stack.back();
            std::size_t offset = 0;
            const Object* next = nullptr;
            // The slot index is advanced before anything is pushed: push_back may move the frames
            // and leave f dangling, so f must not be used after it.
            if (!child(*f.object, f.next++, next, offset)) {
                marks[f.object] = Mark::Done;
                stack.pop_back();
                continue;
            }
            // Slots that hold a null or a primitive lead to no object and are passed over.
            if (next == nullptr) continue;
            // A first lookup inserts a zero-initialized mark, which is Unseen only because that is
            // the first enumerator.
            Mark& m = marks[next];
            if (m == Mark::OnPath)
                throw ParseError{offset, "reference cycle back to object " + std::to_string(next->id)};
            if (m == Mark::Unseen) {
                m = Mark::OnPath;
                stack.push_back({next, 0});
            }
        }
    }

    std::span<const std::uint8_t> data_;
    // Offset of the next unread byte; it only moves forward and is the source of the offsets in
    // errors.
    std::size_t pos_ = 0;
    std::int64_t elementBudget_;
    Document doc_;
    // Name of each library by its id, filled by ReadLibrary from the top level or from between
    // values.
    std::map<std::int32_t, std::string> libraries_;
    // Keyed by the id of the object whose record defined the layout. It is a map because
    // references to its entries are held across insertions.
    std::map<std::int32_t, ClassMeta> metas_;
    // Points to objects owned by doc_; used to detect duplicate ids, to resolve references and to
    // find the root.
    std::unordered_map<std::int32_t, Object*> objects_;
    std::vector<Fixup> fixups_;
};

}  // namespace

// Runs a fresh parser for each call, so no state carries over between inputs. Parse errors and
// failed allocations are returned in the result; other exceptions pass through to the caller.
ReadResult Reader::Read(std::span<const std::uint8_t> bytes) {
    ReadResult result;
    try {
        result.document = Parser(bytes).Run();
        // Set only after Run has returned, so a document is handed over only when every check has
        // passed; a partly read one is dropped with the parser.
        result.ok = true;
    } catch (const ParseError& e) {
        // Gives texts such as "offset 12: truncated integer"; the same offset is also returned as
        // a number.
        result.error = "offset " + std::to_string(e.offset) + ": " + e.message;
        result.errorOffset = e.offset;
    } catch (const std::bad_alloc&) {
        // A failed allocation carries no stream position, so the text names offset 0 and
        // errorOffset is not assigned.
        result.error = "offset 0: out of memory";
    }
    return result;
}

}  // namespace nrbf
