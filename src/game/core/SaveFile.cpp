/*
 * Turns a PlayerData into an NRBF object graph and back, and moves the resulting bytes to and from
 * disk. Saving goes through to_document, the nrbf writer and an atomic file replace; loading goes
 * through a size-limited read, the nrbf reader and from_document, which checks each member's type
 * and array length as it copies. The reading helpers throw ShapeError on a mismatch, and
 * Deserialize turns that into a Damaged result. Both directions must agree on the member and class
 * names: a name changed on one side alone makes the saved files unreadable.
 */
#include "game/core/SaveFile.h"

#include <string_view>

#include "engine/core/AtomicFile.h"
#include "engine/core/PlainFile.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace game {
namespace {

// The library record names the game's code library; readers accept any name.
constexpr const char* kLibrary = "Murkdelve, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// A profile is a few hundred bytes; anything far larger is not one of ours.
constexpr std::size_t kMaxFileSize = 1 << 20;

using nrbf::ClassObject;
using nrbf::Member;
using nrbf::MemberType;
using nrbf::Object;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::Value;

// ---- writing ----

template <std::size_t N>
const Object* int_array(nrbf::Document& doc, const std::array<std::int32_t, N>& values) {
    nrbf::PrimitiveArray a;
    a.type = PrimitiveType::Int32;
    for (std::int32_t v : values) a.items.push_back(Primitive::Int32(v));
    // The document owns the array. Callers keep the returned address in members while more objects
    // are added, so this relies on Add leaving earlier objects where they are.
    return &doc.Add(std::move(a));
}

template <std::size_t N>
const Object* bool_array(nrbf::Document& doc, const std::array<bool, N>& values) {
    nrbf::PrimitiveArray a;
    a.type = PrimitiveType::Boolean;
    for (bool v : values) a.items.push_back(Primitive::Boolean(v));
    return &doc.Add(std::move(a));
}

Member int_member(std::string name, std::int32_t v) {
    return {std::move(name), MemberType::Of(PrimitiveType::Int32), Value::Of(Primitive::Int32(v))};
}

Member bool_member(std::string name, bool v) {
    return {std::move(name), MemberType::Of(PrimitiveType::Boolean), Value::Of(Primitive::Boolean(v))};
}

// The declared type is passed separately because the value holds just a reference; it must match
// the object that `o` points to.
Member ref_member(std::string name, MemberType type, const Object* o) {
    return {std::move(name), std::move(type), Value::Ref(o)};
}

// Builds from the leaves up: a location's enemyDefeated array, its record, the array of records,
// then the root. A reference needs the address of an object the document already holds, so this
// order cannot be turned round.
nrbf::Document to_document(const PlayerData& d) {
    nrbf::Document doc;
    nrbf::ObjectArray locations;
    locations.elementType = MemberType::ClassNamed("LocationData", kLibrary);
    // The spelling locaitonData is also the stored member name, and from_document looks for
    // exactly that, so correcting it would make existing files fail to load.
    for (const LocationData& l : d.locaitonData) {
        ClassObject c{"LocationData", kLibrary, false, {}};
        c.members = {bool_member("storyPlayed", l.storyPlayed),
                     bool_member("locationUnlocked", l.locationUnlocked),
                     int_member("maxEnemyDefeatedIndex", l.maxEnemyDefeatedIndex),
                     ref_member("enemyDefeated", MemberType::ArrayOf(PrimitiveType::Int32),
                                int_array(doc, l.enemyDefeated))};
        locations.items.push_back(Value::Ref(&doc.Add(std::move(c))));
    }
    const Object* locationArray = &doc.Add(std::move(locations));

    ClassObject root{"PlayerData", kLibrary, false, {}};
    root.members = {
        int_member("level", d.level),
        int_member("xp", d.xp),
        int_member("weaponLevel", d.weaponLevel),
        int_member("shieldLevel", d.shieldLevel),
        ref_member("actions", MemberType::ArrayOf(PrimitiveType::Int32), int_array(doc, d.actions)),
        int_member("enemiesSlain", d.enemiesSlain),
        int_member("enemiesEncountered", d.enemiesEncountered),
        bool_member("prologShown", d.prologShown),
        ref_member("locaitonData", MemberType::ClassNamed("LocationData[]", kLibrary), locationArray),
        bool_member("soundMusic", d.soundMusic),
        bool_member("soundFX", d.soundFX),
        ref_member("achievements", MemberType::ArrayOf(PrimitiveType::Boolean),
                   bool_array(doc, d.achievements)),
        ref_member("spellsCast", MemberType::ArrayOf(PrimitiveType::Int32), int_array(doc, d.spellsCast)),
        int_member("numOfRewards", d.numOfRewards),
    };
    doc.root = &doc.Add(std::move(root));
    return doc;
}

// ---- reading ----

struct ShapeError {
    // Byte position of the record or value that did not fit; Deserialize puts it in front of the
    // message.
    std::size_t offset;
    std::string message;
};

// Looks a member up by name, so members that nobody asks for are ignored. A missing one is
// reported at the offset of its owner, as there is no value to point at.
const Member& member(const Object& owner, const ClassObject& c, std::string_view name) {
    const Member* m = c.Find(name);
    if (m == nullptr) throw ShapeError{owner.offset, c.name + " has no member " + std::string(name)};
    return *m;
}

// The type must match exactly: another integer width in an Int32 member is refused, not converted.
// This check has to come before the std::get calls in the readers, because a wrong alternative
// would throw std::bad_variant_access, which Deserialize does not catch.
const Primitive& primitive(const Member& m, PrimitiveType type) {
    if (m.value.kind != Value::Kind::Primitive || m.value.primitive.type != type)
        throw ShapeError{m.value.offset,
                         "member " + m.name + " is not " + std::string(nrbf::PrimitiveName(type))};
    return m.value.primitive;
}

std::int32_t read_int(const Object& owner, const ClassObject& c, std::string_view name) {
    const Primitive& p = primitive(member(owner, c, name), PrimitiveType::Int32);
    // Integers are held in a 64-bit alternative whatever their stored width; the Int32 check
    // before this is why the narrowing is acceptable.
    return static_cast<std::int32_t>(std::get<std::int64_t>(p.value));
}

bool read_bool(const Object& owner, const ClassObject& c, std::string_view name) {
    return std::get<bool>(primitive(member(owner, c, name), PrimitiveType::Boolean).value);
}

// The object a member refers to; null members are a wrong shape.
const Object& target(const Member& m) {
    if (m.value.kind != Value::Kind::Object || m.value.object == nullptr)
        throw ShapeError{m.value.offset, "member " + m.name + " is empty"};
    return *m.value.object;
}

// Copies a stored array into a fixed one. `type` must suit T: Boolean for bool, an integer type
// otherwise. Elements are not checked one by one, since the array carries a single type for all of
// them.
template <typename T, std::size_t N>
void read_array(const Object& owner, const ClassObject& c, std::string_view name, PrimitiveType type,
                std::array<T, N>& out) {
    const Member& m = member(owner, c, name);
    const Object& o = target(m);
    const nrbf::PrimitiveArray* a = o.AsPrimitiveArray();
    if (a == nullptr || a->type != type)
        throw ShapeError{
            o.offset, "member " + m.name + " is not an array of " + std::string(nrbf::PrimitiveName(type))};
    // The length must be exact: with N = 4, a stored array of 3 or 5 entries is refused, neither
    // padded nor cut. Changing an array's size in PlayerData therefore makes earlier saves read as
    // Damaged.
    if (a->items.size() != N)
        throw ShapeError{o.offset, "member " + m.name + " has " + std::to_string(a->items.size()) +
                                       " entries, expected " + std::to_string(N)};
    for (std::size_t i = 0; i < N; ++i) {
        if constexpr (std::is_same_v<T, bool>)
            out[i] = std::get<bool>(a->items[i].value);
        else
            out[i] = static_cast<T>(std::get<std::int64_t>(a->items[i].value));
    }
}

// AsClass gives null for an object that is not a class record, so an array in this place fails
// here too. The name is compared but the library is not.
const ClassObject& class_named(const Object& o, std::string_view name) {
    const ClassObject* c = o.AsClass();
    if (c == nullptr || c->name != name) throw ShapeError{o.offset, "not a " + std::string(name) + " record"};
    return *c;
}

// Fills a local record and returns it once every member has fitted, so a throw halfway never hands
// on a partly read profile. Only the shape is checked: a level or count may be any 32-bit value,
// and code using them must cope with that.
PlayerData from_document(const Object& root) {
    const ClassObject& c = class_named(root, "PlayerData");
    PlayerData d;
    d.level = read_int(root, c, "level");
    d.xp = read_int(root, c, "xp");
    d.weaponLevel = read_int(root, c, "weaponLevel");
    d.shieldLevel = read_int(root, c, "shieldLevel");
    read_array(root, c, "actions", PrimitiveType::Int32, d.actions);
    d.enemiesSlain = read_int(root, c, "enemiesSlain");
    d.enemiesEncountered = read_int(root, c, "enemiesEncountered");
    d.prologShown = read_bool(root, c, "prologShown");

    const Member& lm = member(root, c, "locaitonData");
    const Object& lo = target(lm);
    const nrbf::ObjectArray* locations = lo.AsObjectArray();
    if (locations == nullptr) throw ShapeError{lo.offset, "member locaitonData is not an array of records"};
    // Must come before the loop, which indexes the stored items by the size of the destination
    // array.
    if (locations->items.size() != d.locaitonData.size())
        throw ShapeError{lo.offset, "member locaitonData has " + std::to_string(locations->items.size()) +
                                        " entries, expected " + std::to_string(d.locaitonData.size())};
    for (std::size_t i = 0; i < d.locaitonData.size(); ++i) {
        const Value& v = locations->items[i];
        if (v.kind != Value::Kind::Object || v.object == nullptr)
            throw ShapeError{v.offset, "locaitonData entry " + std::to_string(i) + " is empty"};
        // The entry itself is passed as owner below, so a missing member is reported at this
        // location's offset and not at the root's.
        const Object& e = *v.object;
        const ClassObject& l = class_named(e, "LocationData");
        LocationData& out = d.locaitonData[i];
        out.storyPlayed = read_bool(e, l, "storyPlayed");
        out.locationUnlocked = read_bool(e, l, "locationUnlocked");
        out.maxEnemyDefeatedIndex = read_int(e, l, "maxEnemyDefeatedIndex");
        read_array(e, l, "enemyDefeated", PrimitiveType::Int32, out.enemyDefeated);
    }

    d.soundMusic = read_bool(root, c, "soundMusic");
    d.soundFX = read_bool(root, c, "soundFX");
    read_array(root, c, "achievements", PrimitiveType::Boolean, d.achievements);
    read_array(root, c, "spellsCast", PrimitiveType::Int32, d.spellsCast);
    d.numOfRewards = read_int(root, c, "numOfRewards");
    return d;
}

}  // namespace

std::vector<std::uint8_t> SaveFile::Serialize(const PlayerData& data) {
    return nrbf::Writer::Write(to_document(data));
}

// `out` is assigned only after from_document has returned, so a Damaged result from either the
// reader or the shape check leaves the caller's record as it was.
SaveFile::Result SaveFile::Deserialize(const std::vector<std::uint8_t>& bytes, PlayerData& out) {
    nrbf::ReadResult r = nrbf::Reader::Read(bytes);
    // The root may be used only after this check; the reader's own error text is passed on
    // unchanged.
    if (!r.ok) return {Status::Damaged, r.error};
    try {
        out = from_document(*r.document.root);
    } catch (const ShapeError& e) {
        return {Status::Damaged, "offset " + std::to_string(e.offset) + ": " + e.message};
    }
    return {};
}

SaveFile::Result SaveFile::Read(const std::string& path, PlayerData& out) {
    engine::PlainFile f = engine::PlainFile::Read(path, kMaxFileSize);
    switch (f.status) {
        case engine::PlainFile::Status::Ok:
            break;
        // Kept apart from IoError so that a caller can tell a first start from a save that exists
        // but could not be read.
        case engine::PlainFile::Status::Missing:
            return {Status::Missing, std::move(f.error)};
        // Anything over kMaxFileSize, 1,048,576 bytes, counts as damaged content and not as a disk
        // failure, though it is never parsed.
        case engine::PlainFile::Status::TooLarge:
            return {Status::Damaged, path + " is too large to be a profile"};
        case engine::PlainFile::Status::NotAFile:
        case engine::PlainFile::Status::Failed:
            // A folder or a FIFO in its place, a permission, a failing disk: nothing read.
            return {Status::IoError, std::move(f.error)};
    }
    const std::vector<std::uint8_t> bytes(f.bytes.begin(), f.bytes.end());
    Result r = Deserialize(bytes, out);
    // Deserialize knows no path, so it is added here, giving for example "bc.dat: offset 120:
    // member actions is empty".
    if (!r.ok()) r.message = path + ": " + r.message;
    return r;
}

SaveFile::Result SaveFile::Write(const std::string& path, const PlayerData& data) {
    // An empty string from the atomic write means success; any text is the reason it failed.
    std::string error = engine::AtomicFile::Write(path, Serialize(data));
    if (!error.empty()) return {Status::IoError, std::move(error)};
    return {};
}

}  // namespace game
