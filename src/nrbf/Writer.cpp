/*
 * Turns a record graph into bytes by a breadth-first walk from the root. Run writes the header and
 * drains a queue of objects; writing one object hands ids to those it refers to, which are queued
 * or, if strings, written on the spot. The tables of ids, libraries and class layouts decide
 * whether something goes out in full or by id. A primitive that differs from its declared type
 * throws, and then no bytes are returned.
 */
#include "nrbf/Writer.h"

#include <bit>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace nrbf {
namespace {

// An unsigned value comes back as the int64 with the same bits: the largest UInt64 passes through
// as -1, and the cast in PrimitiveBytes restores it.
std::int64_t as_signed(const Primitive& p) {
    if (auto* v = std::get_if<std::int64_t>(&p.value)) return *v;
    if (auto* v = std::get_if<std::uint64_t>(&p.value)) return static_cast<std::int64_t>(*v);
    throw std::invalid_argument("primitive " + std::string(PrimitiveName(p.type)) + " holds no integer");
}

// Integers are not converted; a Double whose variant holds an int64 throws.
double as_double(const Primitive& p) {
    if (auto* v = std::get_if<double>(&p.value)) return *v;
    throw std::invalid_argument("primitive " + std::string(PrimitiveName(p.type)) + " holds no number");
}

// Good for one run only, because Run moves out_ away and leaves the id tables filled.
class Emitter {
  public:
    std::vector<std::uint8_t> Run(const Document& doc) {
        if (doc.root == nullptr) throw std::invalid_argument("document has no root");
        Byte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        Int32(1);   // root id
        Int32(-1);  // header id
        // Major and minor version, which MS-NRBF fixes at 1 and 0.
        Int32(1);
        Int32(0);
        // The counter starts at 1, so the root gets the id the header has just named. No other id
        // may be taken before this.
        ids_[doc.root] = nextId_++;
        queue_.push_back(doc.root);
        // WriteObject may append to the queue. Objects get their id when queued and are queued
        // once, so cycles end; objects the root does not reach are not written.
        while (!queue_.empty()) {
            const Object* o = queue_.front();
            queue_.pop_front();
            WriteObject(*o);
        }
        Byte(static_cast<std::uint8_t>(RecordType::MessageEnd));
        // A member is not moved implicitly on return; without std::move the whole buffer would be
        // copied.
        return std::move(out_);
    }

  private:
    // What a full class record declared, with the id of the object that carried it, for
    // ClassWithId to point at.
    struct Layout {
        std::int32_t id;
        std::vector<std::string> names;
        std::vector<MemberType> types;
    };

    void Byte(std::uint8_t b) { out_.push_back(b); }

    // Little endian, whatever the host.
    template <typename T>
    void Raw(T v) {
        using Bits = std::conditional_t<
            sizeof(T) == 1, std::uint8_t,
            std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
        // Taking the bits as an unsigned integer of equal width lets the same shifts serve signed
        // and floating values: int32 -2 goes out as FE FF FF FF.
        auto u = std::bit_cast<Bits>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i) out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }

    void Int32(std::int32_t v) { Raw(v); }

    // The prefix counts bytes, not characters, in groups of seven bits, lowest first, with the
    // high bit set while more follow. Length 300 gives AC 02: the low group is 44, plus 0x80, and
    // 300 >> 7 is 2. An empty string still writes one 0 byte.
    void String(const std::string& s) {
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            Byte(n != 0 ? (b | 0x80) : b);
        } while (n != 0);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // Writes the code point as UTF-8 without a length, since the lead byte tells how many bytes
    // follow. 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
    void Char(std::int64_t cp) {
        auto c = static_cast<std::uint32_t>(cp);
        if (c < 0x80) {
            Byte(static_cast<std::uint8_t>(c));
        } else if (c < 0x800) {
            Byte(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
            Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            Byte(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
            Byte(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else {
            Byte(static_cast<std::uint8_t>(0xF0 | (c >> 18)));
            Byte(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        }
    }

    // Writes the bare value; the caller has already put its type into the stream. The types must
    // match because a reader takes the size from the declared one, and a different width would
    // shift everything after it.
    void PrimitiveBytes(PrimitiveType type, const Primitive& p) {
        if (p.type != type)
            throw std::invalid_argument("a " + std::string(PrimitiveName(p.type)) + " where " +
                                        std::string(PrimitiveName(type)) + " is declared");
        switch (type) {
            case PrimitiveType::Boolean: {
                auto* b = std::get_if<bool>(&p.value);
                if (b == nullptr) throw std::invalid_argument("Boolean holds no bool");
                Byte(*b ? 1 : 0);
                break;
            }
            case PrimitiveType::Byte:
                // Raw takes its width from the argument's type, so the cast decides how many bytes
                // go out.
                Raw(static_cast<std::uint8_t>(as_signed(p)));
                break;
            case PrimitiveType::SByte:
                Raw(static_cast<std::int8_t>(as_signed(p)));
                break;
            case PrimitiveType::Int16:
                Raw(static_cast<std::int16_t>(as_signed(p)));
                break;
            case PrimitiveType::UInt16:
                Raw(static_cast<std::uint16_t>(as_signed(p)));
                break;
            case PrimitiveType::Int32:
                Raw(static_cast<std::int32_t>(as_signed(p)));
                break;
            case PrimitiveType::UInt32:
                Raw(static_cast<std::uint32_t>(as_signed(p)));
                break;
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                Raw(as_signed(p));
                break;
            case PrimitiveType::UInt64:
                Raw(static_cast<std::uint64_t>(as_signed(p)));
                break;
            case PrimitiveType::Single:
                // Held as double in the model, narrowed to four bytes here.
                Raw(static_cast<float>(as_double(p)));
                break;
            case PrimitiveType::Double:
                Raw(as_double(p));
                break;
            case PrimitiveType::Char:
                Char(as_signed(p));
                break;
            case PrimitiveType::Decimal: {
                auto* s = std::get_if<std::string>(&p.value);
                if (s == nullptr) throw std::invalid_argument("Decimal holds no text");
                String(*s);
                break;
            }
        }
    }

    // Returns the library's id and, the first time, writes its record. As that puts bytes into the
    // stream, a first call must fall between records, not inside one.
    std::int32_t Library(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        std::int32_t id = nextId_++;
        libraries_.emplace(name, id);
        Byte(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        Int32(id);
        String(name);
        return id;
    }

    // Libraries a type needs are written before the record that names them.
    void PrepareType(const MemberType& t) {
        if (t.binaryType == BinaryType::Class) Library(t.library);
    }

    // Writes the extra information that follows a type code; Object, String and the arrays of
    // those have none.
    void TypeInfo(const MemberType& t) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                Byte(static_cast<std::uint8_t>(t.primitive));
                break;
            case BinaryType::SystemClass:
                String(t.className);
                break;
            case BinaryType::Class:
                String(t.className);
                // Relies on PrepareType having registered the library; at() throws if it has not.
                Int32(libraries_.at(t.library));
                break;
            default:
                break;
        }
    }

    void WriteObject(const Object& o) {
        std::int32_t id = ids_.at(&o);
        if (const ClassObject* c = o.AsClass()) {
            WriteClass(*c, id);
        } else if (const PrimitiveArray* a = o.AsPrimitiveArray()) {
            Byte(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
            Int32(id);
            Int32(static_cast<std::int32_t>(a->items.size()));
            Byte(static_cast<std::uint8_t>(a->type));
            for (const Primitive& p : a->items) PrimitiveBytes(a->type, p);
        } else if (const ObjectArray* a = o.AsObjectArray()) {
            WriteObjectArray(*a, id);
        } else {
            // Only a root that is itself a string gets here, because ValueRecord writes other
            // strings in place and does not queue them.
            Byte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            Int32(id);
            String(o.AsString()->value);
        }
    }

    void WriteClass(const ClassObject& c, std::int32_t id) {
        std::vector<std::string> names;
        std::vector<MemberType> types;
        for (const Member& m : c.members) {
            names.push_back(m.name);
            types.push_back(m.type);
        }
        // The library is part of the key so that classes of the same name in two libraries stay
        // apart. System classes use an empty one, whatever their library field holds.
        auto key = std::make_pair(c.system ? std::string() : c.library, c.name);
        auto known = layouts_.find(key);
        // Names and types must agree in order too, since ClassWithId repeats neither and the
        // values below are read by the earlier layout.
        if (known != layouts_.end() && known->second.names == names && known->second.types == types) {
            Byte(static_cast<std::uint8_t>(RecordType::ClassWithId));
            Int32(id);
            Int32(known->second.id);
        } else {
            // Both steps may write whole library records, so they come before the first byte of
            // the class record.
            std::int32_t libraryId = c.system ? 0 : Library(c.library);
            for (const MemberType& t : types) PrepareType(t);
            Byte(static_cast<std::uint8_t>(c.system ? RecordType::SystemClassWithMembersAndTypes
                                                    : RecordType::ClassWithMembersAndTypes));
            Int32(id);
            String(c.name);
            Int32(static_cast<std::int32_t>(names.size()));
            for (const std::string& n : names) String(n);
            // All type codes come first, then the extras of those that have any: an Int32 and a
            // String member give 00 01, then 08.
            for (const MemberType& t : types) Byte(static_cast<std::uint8_t>(t.binaryType));
            for (const MemberType& t : types) TypeInfo(t);
            if (!c.system) Int32(libraryId);
            // The first layout is kept; a differing one is written in full each time. The vectors
            // are moved from here, so the values below come from c.members.
            if (known == layouts_.end())
                layouts_.emplace(key, Layout{id, std::move(names), std::move(types)});
        }
        for (const Member& m : c.members) {
            // A primitive member goes out bare, its type being in the layout; other members need a
            // record of their own.
            if (m.type.binaryType == BinaryType::Primitive) {
                if (m.value.kind != Value::Kind::Primitive)
                    throw std::invalid_argument("member " + m.name + " is declared primitive");
                PrimitiveBytes(m.type.primitive, m.value.primitive);
            } else {
                ValueRecord(m.value);
            }
        }
    }

    void WriteObjectArray(const ObjectArray& a, std::int32_t id) {
        const MemberType& e = a.elementType;
        // These two have short records that imply the element type; the others spell it out in a
        // BinaryArray.
        if (e.binaryType == BinaryType::Object || e.binaryType == BinaryType::String) {
            Byte(static_cast<std::uint8_t>(e.binaryType == BinaryType::Object
                                               ? RecordType::ArraySingleObject
                                               : RecordType::ArraySingleString));
            Int32(id);
            Int32(static_cast<std::int32_t>(a.items.size()));
        } else {
            PrepareType(e);
            Byte(static_cast<std::uint8_t>(RecordType::BinaryArray));
            Int32(id);
            Byte(0);   // single-dimension
            Int32(1);  // rank
            Int32(static_cast<std::int32_t>(a.items.size()));
            Byte(static_cast<std::uint8_t>(e.binaryType));
            TypeInfo(e);
        }
        // Runs of nulls are counted and written as one record before the next item. The items
        // null, null, A, null give a multiple null of 2, A, and a single null.
        std::int64_t nulls = 0;
        for (const Value& v : a.items) {
            if (v.kind == Value::Kind::Null) {
                ++nulls;
                continue;
            }
            Nulls(nulls);
            nulls = 0;
            if (e.binaryType == BinaryType::Primitive) {
                if (v.kind != Value::Kind::Primitive)
                    throw std::invalid_argument("array of primitives holds an object");
                PrimitiveBytes(e.primitive, v.primitive);
            } else {
                ValueRecord(v);
            }
        }
        // Nulls at the end have no item after them to trigger the write; without this the array
        // would fall short of its count.
        Nulls(nulls);
    }

    // Picks the shortest form: 1 takes one byte, 255 still fits a one-byte count, and 256 needs
    // the four-byte one. Zero writes nothing.
    void Nulls(std::int64_t n) {
        if (n == 0) return;
        if (n == 1) {
            Byte(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (n < 256) {
            Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            Byte(static_cast<std::uint8_t>(n));
        } else {
            Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            Int32(static_cast<std::int32_t>(n));
        }
    }

    void ValueRecord(const Value& v) {
        switch (v.kind) {
            case Value::Kind::Null:
                Byte(static_cast<std::uint8_t>(RecordType::ObjectNull));
                return;
            case Value::Kind::Primitive:
                // The declaration does not say which primitive this is, so the value carries its
                // own type code.
                Byte(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
                Byte(static_cast<std::uint8_t>(v.primitive.type));
                PrimitiveBytes(v.primitive.type, v.primitive);
                return;
            case Value::Kind::Object:
                break;
        }
        if (v.object == nullptr) throw std::invalid_argument("reference to no object");
        // Finds objects already written and those still queued, so a reference may point forward
        // in the stream.
        auto it = ids_.find(v.object);
        if (it != ids_.end()) {
            Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
            Int32(it->second);
            return;
        }
        std::int32_t id = nextId_++;
        ids_.emplace(v.object, id);
        if (const StringObject* s = v.object->AsString()) {
            Byte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            Int32(id);
            String(s->value);
            return;
        }
        // The object's own record cannot stand inside its referrer's, so a reference goes here and
        // the object follows from the queue.
        queue_.push_back(v.object);
        Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
        Int32(id);
    }

    std::vector<std::uint8_t> out_;
    // Shared by objects and libraries, so no id is used twice.
    std::int32_t nextId_ = 1;
    // Keyed by address: two string objects with equal text are written separately.
    std::unordered_map<const Object*, std::int32_t> ids_;
    std::map<std::string, std::int32_t> libraries_;
    std::map<std::pair<std::string, std::string>, Layout> layouts_;
    std::deque<const Object*> queue_;
};

}  // namespace

std::vector<std::uint8_t> Writer::Write(const Document& document) {
    return Emitter().Run(document);
}

}  // namespace nrbf
