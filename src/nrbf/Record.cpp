/*
 * Supplies the lookups the record types need, and lets a document take ownership of new objects.
 */
#include "nrbf/Record.h"

namespace nrbf {

bool IsValuePrimitive(std::uint8_t code) {
    // Code 4 is a gap in PrimitiveType and the list ends at 16, so 3 and 5 pass while 0, 4 and 17
    // fail.
    return code >= 1 && code <= 16 && code != 4;
}

std::string_view PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
    }
    return "unknown";
}

const Member* ClassObject::Find(std::string_view memberName) const {
    // With duplicate names the first in declared order wins; the pointer leads into members and
    // dies when that vector reallocates.
    for (const Member& m : members) {
        if (m.name == memberName) return &m;
    }
    return nullptr;
}

Object& Document::Add(decltype(Object::node) node, std::int32_t id, std::size_t offset) {
    auto object = std::make_unique<Object>();
    object->id = id;
    object->offset = offset;
    object->node = std::move(node);
    // Growth of the vector moves the unique_ptrs and not the Objects, so references handed out
    // earlier stay good.
    objects_.push_back(std::move(object));
    return *objects_.back();
}

}  // namespace nrbf
