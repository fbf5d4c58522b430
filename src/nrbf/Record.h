#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nrbf {

// Record kinds of an MS-NRBF stream, by their leading byte.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// How a member or array element is declared.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// True for the primitive codes a stream may carry as a value (Null and String are not values).
bool IsValuePrimitive(std::uint8_t code);
std::string_view PrimitiveName(PrimitiveType type);

// One primitive value. Signed integers, Char (as its code point), TimeSpan and DateTime are held
// as int64, unsigned ones as uint64, Single and Double as double, Decimal as its text.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::variant<bool, std::int64_t, std::uint64_t, double, std::string> value = std::int64_t{0};

    static Primitive Int32(std::int32_t v) { return {PrimitiveType::Int32, std::int64_t{v}}; }
    static Primitive Boolean(bool v) { return {PrimitiveType::Boolean, v}; }

    friend bool operator==(const Primitive&, const Primitive&) = default;
};

// The declared type of a member or of an array's elements.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  // for Primitive and PrimitiveArray
    std::string className;                           // for SystemClass and Class
    std::string library;                             // for Class: the library's name

    static MemberType Of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static MemberType ArrayOf(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
    static MemberType ClassNamed(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
    }

    friend bool operator==(const MemberType&, const MemberType&) = default;
};

struct Object;

// A member value or array element: nothing, a primitive, or an object of the graph.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    Primitive primitive;
    const Object* object = nullptr;
    std::size_t offset = 0;  // where the value was read; 0 for built values

    static Value Null() { return {}; }
    static Value Of(Primitive p) { return {Kind::Primitive, std::move(p), nullptr, 0}; }
    static Value Ref(const Object* o) { return {Kind::Object, {}, o, 0}; }
};

struct Member {
    std::string name;
    MemberType type;  // as declared; Object for records read without type information
    Value value;
};

// An instance of a class: its name, library (empty for system classes) and members in order.
struct ClassObject {
    std::string name;
    std::string library;
    bool system = false;
    std::vector<Member> members;

    const Member* Find(std::string_view memberName) const;
};

struct PrimitiveArray {
    PrimitiveType type = PrimitiveType::Int32;
    std::vector<Primitive> items;
};

// Any single-dimension array that is not a primitive array: object[], string[] or class-typed.
struct ObjectArray {
    MemberType elementType;  // Object, String or a class (Class / SystemClass)
    std::vector<Value> items;
};

struct StringObject {
    std::string value;
};

// One object of the graph, the target of references.
struct Object {
    std::int32_t id = 0;
    std::size_t offset = 0;  // where its record starts; 0 for built objects
    std::variant<ClassObject, PrimitiveArray, ObjectArray, StringObject> node;

    const ClassObject* AsClass() const { return std::get_if<ClassObject>(&node); }
    const PrimitiveArray* AsPrimitiveArray() const { return std::get_if<PrimitiveArray>(&node); }
    const ObjectArray* AsObjectArray() const { return std::get_if<ObjectArray>(&node); }
    const StringObject* AsString() const { return std::get_if<StringObject>(&node); }
};

// A record graph: owns its objects; `root` is the object the stream's header names.
class Document {
  public:
    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    Document(Document&&) = default;
    Document& operator=(Document&&) = default;

    // Adds an object and returns it; its address stays valid as long as the document.
    Object& Add(decltype(Object::node) node, std::int32_t id = 0, std::size_t offset = 0);

    const Object* root = nullptr;
    const std::vector<std::unique_ptr<Object>>& Objects() const { return objects_; }

  private:
    std::vector<std::unique_ptr<Object>> objects_;
};

}  // namespace nrbf
