/*
 * Turns the three JSON files of a content folder into item, creature and location records, and
 * refuses the whole load at the first broken rule with a ContentError naming the file and, where
 * there is one, the entry. Small readers fetch and check single fields; the read_ functions build
 * whole tables from them and add the rules that span several entries. Load runs these in order,
 * because locations are checked against the number of creatures, and pictures against the art
 * catalogue. Get loads on first use and shares the result.
 */
#include "game/core/ContentTables.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/StrictJson.h"
#include "engine/render/ArtCatalog.h"
#include "game/core/DBHandler.h"

namespace game {

namespace {

using nlohmann::json;

// Chests stop raising the weapon and shield at this level; a new profile starts at 0.
constexpr int kFirstItemLevel = 0;
constexpr int kLastItemLevel = 130;
constexpr std::size_t kLocationCount = 10;
// The error texts about a location's creatures spell this 10 out, so they have to change along
// with it.
constexpr std::size_t kCreaturesPerLocation = 10;
// Bounds of the tables' numbers: far beyond what the game is tuned for, and small enough that
// no sum, product or level walk on them can leave the integer range or take long.
constexpr std::int32_t kHighestItemLevel = 1000;
constexpr std::int32_t kMostHealth = 1'000'000;
constexpr std::int32_t kHardestBlow = 1'000'000;
// The creature choice adds a location's ten weights up in 32-bit integers.
constexpr std::int32_t kHeaviestWeight = 1'000'000;
// A name, a description or a line of lore is read on one screen.
constexpr std::size_t kLongestText = 1000;
// Room pictures are drawn from map_01 to map_16.
constexpr std::size_t kDungeonRoomCount = 16;

// Indexed by the numeric value of E_Equipment: reward_of casts the position of a matching name
// straight to the enum, so "Potion" at position 4 becomes the value 4. The order here has to
// follow the enum.
constexpr std::array<const char*, 8> kEquipmentNames = {"None",   "Sword",   "Shield",   "Summon",
                                                        "Potion", "Shuffle", "Location", "Annihilate"};
// A class left out here is refused in the tables even if the enum has it. The error text in
// item_class_field lists the same five names.
constexpr std::array<E_ItemClass, 5> kItemClasses = {E_ItemClass::Leaf, E_ItemClass::Stone, E_ItemClass::Tree,
                                                     E_ItemClass::Claw, E_ItemClass::Skull};

// Keeps an error message on one line whatever the content's texts hold.
std::string one_line(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}

// Where in which file a check is made; Fail() throws the error naming both.
struct Where {
    std::string file;
    // Empty for a check on the file as a whole; Fail then leaves this part out of the message.
    std::string entry;

    // Being [[noreturn]] lets functions such as item_class_field and reward_of end on a call to it
    // without a return value, and lets the code after a check rely on the condition it tested.
    [[noreturn]] void Fail(const std::string& what) const {
        std::string message = file + ": ";
        if (!entry.empty()) message += entry + ": ";
        throw ContentError(one_line(message + what));
    }
};

// A name as an error message shows it: a name too long to be one is cut short.
std::string label_of(const std::string& name) {
    constexpr std::size_t kShown = 60;
    if (name.size() <= kShown) return name;
    // Counts bytes. If byte 60 is the second byte of a two-byte UTF-8 character, the mask test
    // matches and the cut moves back to 59, the character's first byte, so the whole character is
    // dropped and 59 bytes remain before the dots.
    std::size_t cut = kShown;
    // Never in the middle of a character.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut) + "...";
}

std::string in_quotes(const std::string& text) {
    return "\"" + text + "\"";
}

// Returns a reference into `obj`, so the document has to outlive it; the read_ functions keep
// theirs in a local for that reason. A field holding null counts as present and is left to the
// caller's type check.
const json& field(const Where& w, const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) w.Fail(std::string("missing field ") + key);
    return *it;
}

// The field has to be present in either case; `required` only decides whether its text may be
// empty.
std::string text_field(const Where& w, const json& obj, const char* key, bool required) {
    const json& v = field(w, obj, key);
    if (!v.is_string()) w.Fail(std::string(key) + " must be a text, found " + v.type_name());
    std::string s = v.get<std::string>();
    if (required && s.empty()) w.Fail(std::string(key) + " must not be empty");
    if (s.size() > kLongestText)
        w.Fail(std::string(key) + " holds " + std::to_string(s.size()) + " characters, more than " +
               std::to_string(kLongestText));
    return s;
}

std::int32_t as_int(const Where& w, const json& v, const std::string& what) {
    // A number written as 3.0 is parsed as floating point and refused, although its value is
    // whole.
    if (!v.is_number_integer()) w.Fail(what + " must be an integer, found " + v.type_name());
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // kind is compared in its own type. Read as signed, 18446744073709551615 would turn into -1
    // and pass; as unsigned it is above 2147483647 and fails.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)
                               : (v.get<std::int64_t>() < lo || v.get<std::int64_t>() > hi))
        w.Fail(what + " is out of range");
    return static_cast<std::int32_t>(v.get<std::int64_t>());
}

std::int32_t int_field(const Where& w, const json& obj, const char* key) {
    return as_int(w, field(w, obj, key), key);
}

// A number of the table within [lo, hi].
std::int32_t bounded(const Where& w, std::int32_t v, const std::string& what, std::int32_t lo,
                     std::int32_t hi) {
    // A lower bound of 1 gets its own wording: "health 0 must be positive", against "minLevel -2
    // must be at least 0".
    if (v < lo)
        w.Fail(what + " " + std::to_string(v) +
               (lo == 1 ? " must be positive" : " must be at least " + std::to_string(lo)));
    if (v > hi) w.Fail(what + " " + std::to_string(v) + " must be at most " + std::to_string(hi));
    return v;
}

// The type and the 32-bit range are settled by the overload without bounds before the limits are
// compared.
std::int32_t int_field(const Where& w, const json& obj, const char* key, std::int32_t lo, std::int32_t hi) {
    return bounded(w, int_field(w, obj, key), key, lo, hi);
}

const json& list_field(const Where& w, const json& obj, const char* key) {
    const json& v = field(w, obj, key);
    if (!v.is_array()) w.Fail(std::string(key) + " must be a list, found " + v.type_name());
    return v;
}

std::vector<std::int32_t> int_list_field(const Where& w, const json& obj, const char* key) {
    const json& list = list_field(w, obj, key);
    std::vector<std::int32_t> out;
    // The position goes into the error, so a text in third place of dmg fails as "dmg[2] must be
    // an integer, found string". An empty list passes here; the callers have their own rules on
    // length.
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(as_int(w, list[i], std::string(key) + "[" + std::to_string(i) + "]"));
    return out;
}

// "_weapons[3] "Oaken Club"", or just "_weapons[3]" when the entry has no usable name.
Where entry_of(const std::string& file, const std::string& table, std::size_t i, const json& obj,
               const char* nameKey) {
    std::string entry = table + "[" + std::to_string(i) + "]";
    // The name is only borrowed for the label: a missing, empty or non-text one leaves the plain
    // index, and text_field reports it when the entry is read.
    if (obj.is_object()) {
        auto it = obj.find(nameKey);
        if (it != obj.end() && it->is_string() && !it->get<std::string>().empty())
            entry += " " + in_quotes(label_of(it->get<std::string>()));
    }
    Where w{file, entry};
    // Passing this check is what lets the read_ functions look up fields in the entry without
    // testing its type again.
    if (!obj.is_object()) w.Fail(std::string("must be an object, found ") + obj.type_name());
    return w;
}

// A content file is text of some kilobytes; one far larger is none of ours.
constexpr std::size_t kMaxTableFileSize = std::size_t{16} << 20;

json read_json(const std::string& path) {
    Where w{path, ""};
    json doc;
    // The reader's failure is thrown again as a ContentError, so the caller of Load meets it in
    // the same form as a broken table rule.
    try {
        doc = engine::ReadStrictJson(path, kMaxTableFileSize);
    } catch (const engine::JsonError& e) {
        w.Fail(e.what());
    }
    // A list or a bare number is valid JSON too, but the tables are looked up by key and need an
    // object.
    if (!doc.is_object()) w.Fail(std::string("must hold an object, found ") + doc.type_name());
    return doc;
}

// The table's name serves as the entry, so the message reads as the file followed by "_weapons:
// missing table". The result is a reference into `doc`.
const json& table_of(const std::string& file, const json& doc, const char* key) {
    Where w{file, key};
    auto it = doc.find(key);
    if (it == doc.end()) w.Fail("missing table");
    if (!it->is_array()) w.Fail(std::string("must be a list, found ") + it->type_name());
    return *it;
}

bool has_art(const std::string& path) {
    return engine::ArtCatalog::Find(path) != nullptr;
}

void require_art(const Where& w, const std::string& path) {
    if (!has_art(path)) w.Fail("sprite " + path + " has no art entry");
}

// The folder comes from DBHandler, and so does the name of a numbered picture in the overload
// below, so no second copy of the naming rules is kept here.
std::string sprite_path(E_ResourceType kind, const std::string& name) {
    return DBHandler::GetAssetLocation(kind) + name;
}
std::string sprite_path(E_ResourceType kind, int index) {
    return sprite_path(kind, DBHandler::GetNameToLoad(kind, index));
}

// "sym_claw" for Claw: the class icon's sprite name.
std::string class_icon(E_ItemClass c) {
    std::string name = ItemClassName(c);
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the step through unsigned char.
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return "sym_" + name;
}

E_ItemClass item_class_field(const Where& w, const json& obj) {
    const json& v = field(w, obj, "itemClass");
    // The comparison is exact, including upper and lower case. Leaving the loop without a match
    // means either a value that is no text or an unknown name, and the two calls to Fail below
    // tell these apart.
    if (v.is_string())
        for (E_ItemClass c : kItemClasses)
            if (v.get<std::string>() == ItemClassName(c)) return c;
    if (!v.is_string()) w.Fail(std::string("itemClass must be an item class name, found ") + v.type_name());
    w.Fail("itemClass " + in_quotes(v.get<std::string>()) +
           " is not an item class (Leaf, Stone, Tree, Claw, Skull)");
}

std::vector<Item> read_items(const std::string& file, const json& doc, const char* key, bool required) {
    std::vector<Item> items;
    // An optional table may be absent and then counts as empty; once present, its entries go
    // through the same field checks as the others.
    if (!required && !doc.contains(key)) return items;
    const json& list = table_of(file, doc, key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Where w = entry_of(file, key, i, list[i], "itemName");
        const json& o = list[i];
        Item item;
        item.itemName = text_field(w, o, "itemName", true);
        item.itemDescription = text_field(w, o, "itemDescription", false);
        item.itemImage = text_field(w, o, "itemImage", true);
        item.itemFoundMessage = text_field(w, o, "itemFoundMessage", false);
        item.minLevel = int_field(w, o, "minLevel", 0, kHighestItemLevel);
        item.maxLevel = int_field(w, o, "maxLevel", 0, kHighestItemLevel);
        item.itemClass = item_class_field(w, o);
        // The item panel divides its level bar by maxLevel - minLevel.
        if (item.maxLevel <= item.minLevel)
            w.Fail("maxLevel " + std::to_string(item.maxLevel) + " must be greater than minLevel " +
                   std::to_string(item.minLevel));
        items.push_back(std::move(item));
    }
    return items;
}

// Every level a profile can reach must find an item, and every item must be the first match
// for at least one level, or it could never be worn.
void check_levels(const std::string& file, const char* key, const std::vector<Item>& items) {
    // The first item whose inclusive range holds the level wins, so the order of the table settles
    // overlaps. With ranges 0 to 10 and 5 to 20, level 7 goes to the first item and level 11 to
    // the second.
    auto first_at = [&](int level) -> int {
        for (std::size_t j = 0; j < items.size(); ++j)
            if (items[j].minLevel <= level && level <= items[j].maxLevel) return static_cast<int>(j);
        return -1;
    };
    // An empty table already fails here at level 0, so it needs no check of its own.
    for (int level = kFirstItemLevel; level <= kLastItemLevel; ++level)
        if (first_at(level) < 0) Where{file, key}.Fail("no item covers level " + std::to_string(level));
    // Walks an item's own range until one level picks it. An item for levels 3 to 8 placed after
    // one for 0 to 10 is never picked and is refused; placed before it, both pass.
    for (std::size_t j = 0; j < items.size(); ++j) {
        bool chosen = false;
        for (int level = items[j].minLevel; level <= items[j].maxLevel && !chosen; ++level)
            chosen = first_at(level) == static_cast<int>(j);
        if (!chosen)
            Where{file, std::string(key) + "[" + std::to_string(j) + "] " + in_quotes(items[j].itemName)}
                .Fail("is never chosen: earlier items cover all of its levels " +
                      std::to_string(items[j].minLevel) + " to " + std::to_string(items[j].maxLevel));
    }
}

void check_item_art(const std::string& file, const char* key, const std::vector<Item>& items) {
    for (std::size_t j = 0; j < items.size(); ++j) {
        Where w{file, std::string(key) + "[" + std::to_string(j) + "] " + in_quotes(items[j].itemName)};
        // Shields and misc items are looked up under the weapon kind as well, so an item's picture
        // is sought in the same folder whichever table it is in.
        require_art(w, sprite_path(E_ResourceType::weapon, items[j].itemImage));
        require_art(w, sprite_path(E_ResourceType::itemClass, class_icon(items[j].itemClass)));
    }
}

ItemDatabase read_item_db(const std::string& file) {
    json doc = read_json(file);
    ItemDatabase db;
    db._weapons = read_items(file, doc, "_weapons", true);
    db._shields = read_items(file, doc, "_shields", true);
    db._misc = read_items(file, doc, "_misc", false);
    // Misc items are left out of the level rules, so their ranges may leave gaps or hide one
    // another; their pictures are still checked below.
    check_levels(file, "_weapons", db._weapons);
    check_levels(file, "_shields", db._shields);
    check_item_art(file, "_weapons", db._weapons);
    check_item_art(file, "_shields", db._shields);
    check_item_art(file, "_misc", db._misc);
    return db;
}

EnemyCreatureDatabase read_creature_db(const std::string& file) {
    json doc = read_json(file);
    const json& list = table_of(file, doc, "_enemies");
    EnemyCreatureDatabase db;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Where w = entry_of(file, "_enemies", i, list[i], "creatureName");
        const json& o = list[i];
        EnemyCreature c;
        c.creatureName = text_field(w, o, "creatureName", true);
        c.creatureImageID = text_field(w, o, "creatureImageID", true);
        // Only the type is checked at this point. The bounds wait until the creature's number is
        // confirmed, so an entry in the wrong place is reported as that first.
        c.health = int_field(w, o, "health");
        c.dmg = int_list_field(w, o, "dmg");
        // The locations name creatures by this number, and the table finds them at number - 1.
        const std::string own = std::to_string(i + 1);
        // Compared as text, so the seventh creature passes with "7" only; "07" is refused although
        // it is the same number.
        if (c.creatureImageID != own)
            w.Fail("creatureImageID " + in_quotes(c.creatureImageID) + " must be " + in_quotes(own) +
                   ", the creature's own number");
        bounded(w, c.health, "health", 1, kMostHealth);
        // The loop below would pass an empty list without a word.
        if (c.dmg.empty()) w.Fail("dmg must hold at least one blow");
        for (std::size_t k = 0; k < c.dmg.size(); ++k)
            bounded(w, c.dmg[k], "dmg[" + std::to_string(k) + "]", 1, kHardestBlow);
        require_art(w, sprite_path(E_ResourceType::enemy, c.creatureImageID));
        db._enemies.push_back(std::move(c));
    }
    return db;
}

E_Equipment reward_of(const Where& w, const json& v, std::size_t k) {
    const std::string what = "possibleRewards[" + std::to_string(k) + "]";
    if (!v.is_string()) w.Fail(what + " must be a reward name, found " + v.type_name());
    const std::string name = v.get<std::string>();
    // Names match exactly. None and Location are found in this list too, so they get an error of
    // their own instead of being called unknown.
    for (std::size_t e = 0; e < kEquipmentNames.size(); ++e) {
        if (name != kEquipmentNames[e]) continue;
        auto reward = static_cast<E_Equipment>(e);
        // A map ends the visit, so it only comes from finishing the location; None is no reward.
        if (reward == E_Equipment::None || reward == E_Equipment::Location)
            w.Fail(what + " " + name + " cannot be found in a chest");
        return reward;
    }
    w.Fail(what + " " + in_quotes(name) +
           " is not a reward kind (Sword, Shield, Summon, Potion, Shuffle, Annihilate)");
}

LocationDatabase read_location_db(const std::string& file, std::size_t creatureCount) {
    json doc = read_json(file);
    LocationDatabase db;
    const json& list = table_of(file, doc, "_locations");
    // Any other count is refused, whether too few or too many.
    if (list.size() != kLocationCount)
        Where{file, "_locations"}.Fail("holds " + std::to_string(list.size()) + " locations, the world has " +
                                       std::to_string(kLocationCount));
    for (std::size_t i = 0; i < list.size(); ++i) {
        Where w = entry_of(file, "_locations", i, list[i], "locationName");
        const json& o = list[i];
        LocationInfo loc;
        loc.locationID = int_field(w, o, "locationID");
        loc.locationName = text_field(w, o, "locationName", true);
        loc.locationDescription = text_field(w, o, "locationDescription", false);
        loc.locationLore = text_field(w, o, "locationLore", false);
        loc.possibleMonsters = int_list_field(w, o, "possibleMonsters");
        loc.possibleMonsterProbabilities = int_list_field(w, o, "possibleMonsterProbabilities");
        // Kept as raw JSON, since each element has to be turned from a name into an enum value by
        // reward_of.
        const json& rewards = list_field(w, o, "possibleRewards");
        for (std::size_t k = 0; k < rewards.size(); ++k)
            loc.possibleRewards.push_back(reward_of(w, rewards[k], k));
        loc.weaponLevel = int_field(w, o, "weaponLevel", 0, kHighestItemLevel);
        loc.shieldLevel = int_field(w, o, "shieldLevel", 0, kHighestItemLevel);

        // Together with the fixed count this makes the numbers run from 1 to 10 in table order,
        // without gaps or repeats.
        if (loc.locationID != static_cast<int>(i + 1))
            w.Fail("locationID " + std::to_string(loc.locationID) + " must be " + std::to_string(i + 1) +
                   " (index + 1)");
        // This check and the next have to come before the loop over positions, which reads 0 to 9
        // of both lists without testing their length.
        if (loc.possibleMonsters.size() != kCreaturesPerLocation)
            w.Fail("possibleMonsters holds " + std::to_string(loc.possibleMonsters.size()) +
                   " creatures, a location needs 10 (position 9 the boss)");
        if (loc.possibleMonsterProbabilities.size() != loc.possibleMonsters.size())
            w.Fail("possibleMonsterProbabilities holds " +
                   std::to_string(loc.possibleMonsterProbabilities.size()) +
                   " weights, one for each of the 10 creatures is needed");
        // Each position is compared with the earlier ones only, so a creature listed at positions
        // 2 and 6 is reported once, at 6.
        for (std::size_t p = 0; p < kCreaturesPerLocation; ++p) {
            const int number = loc.possibleMonsters[p];
            // Creature numbers count from 1: with a table of 40, the numbers 1 and 40 pass, while
            // 0 and 41 fail.
            if (number < 1 || static_cast<std::size_t>(number) > creatureCount)
                w.Fail("possibleMonsters[" + std::to_string(p) + "] names creature " +
                       std::to_string(number) + ", the creature table holds 1 to " +
                       std::to_string(creatureCount));
            // Defeats are counted at the first position of a creature's number.
            for (std::size_t q = 0; q < p; ++q)
                if (loc.possibleMonsters[q] == number)
                    w.Fail("possibleMonsters[" + std::to_string(p) + "] repeats creature " +
                           std::to_string(number) + " of position " + std::to_string(q));
            // With these limits the ten weights add up to between 10 and 10,000,000, so the sum is
            // neither zero nor near the end of the 32-bit range.
            bounded(w, loc.possibleMonsterProbabilities[p],
                    "possibleMonsterProbabilities[" + std::to_string(p) + "]", 1, kHeaviestWeight);
        }
        if (loc.possibleRewards.empty())
            w.Fail("possibleRewards is empty, its chests would never hold anything");
        // The chest filter withholds only the first copy of a reward, so a second Sword or Shield
        // would slip past the level caps and raise the level beyond the item tables.
        for (E_Equipment item : {E_Equipment::Sword, E_Equipment::Shield}) {
            // The list's size stands for "not found yet". No position is above it, so `first < k`
            // holds only after an earlier copy: with Sword at 1 and 4, `first` becomes 1 and the
            // test fails the load at 4. Other reward kinds may repeat.
            std::size_t first = loc.possibleRewards.size();
            for (std::size_t k = 0; k < loc.possibleRewards.size(); ++k) {
                if (loc.possibleRewards[k] != item) continue;
                if (first < k)
                    w.Fail("possibleRewards[" + std::to_string(k) + "] repeats " +
                           kEquipmentNames[static_cast<std::size_t>(item)] + " of possibleRewards[" +
                           std::to_string(first) + "]; a second copy escapes the level caps");
                first = k;
            }
        }
        // The number was checked against the position above, so a missing picture is reported for
        // the right location.
        require_art(w, sprite_path(E_ResourceType::location, loc.locationID));
        require_art(w, sprite_path(E_ResourceType::locationIcon, loc.locationID));
        db._locations.push_back(std::move(loc));
    }

    const json& rooms = table_of(file, doc, "_dungeonLocations");
    if (rooms.size() != kDungeonRoomCount)
        Where{file, "_dungeonLocations"}.Fail("holds " + std::to_string(rooms.size()) +
                                              " rooms, the game draws " + std::to_string(kDungeonRoomCount) +
                                              " room pictures");
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        Where w = entry_of(file, "_dungeonLocations", i, rooms[i], "locationName");
        DungeonLocation room;
        room.locationID = int_field(w, rooms[i], "locationID");
        room.locationName = text_field(w, rooms[i], "locationName", true);
        room.locationDescription = text_field(w, rooms[i], "locationDescription", false);
        // With 16 rooms and this numbering, the art check below asks for the picture of each room
        // from 1 to 16 exactly once.
        if (room.locationID != static_cast<int>(i + 1))
            w.Fail("locationID " + std::to_string(room.locationID) + " must be " + std::to_string(i + 1) +
                   " (index + 1)");
        require_art(w, sprite_path(E_ResourceType::dungeonLocation, room.locationID));
        db._dungeonLocations.push_back(std::move(room));
    }
    return db;
}

// A static inside a function is built on first use, so the folder is ready even when another
// global's set-up asks for it. It starts as the folder fixed at build time.
std::string& content_dir() {
    static std::string dir = MURKDELVE_CONTENT_DIR;
    return dir;
}

// Owns the shared tables; null before the first successful Get and again after Reset.
std::unique_ptr<ContentTables>& shared_tables() {
    static std::unique_ptr<ContentTables> tables;
    return tables;
}

}  // namespace

std::unique_ptr<ContentTables> ContentTables::Load(const std::string& contentDir) {
    // The catalogue is kept between loads: a later Load, even from another folder, checks its
    // pictures against the entries already there. It has to be filled before the tables are read,
    // as their art checks search it.
    if (engine::ArtCatalog::size() == 0) {
        try {
            engine::ArtCatalog::Load(contentDir + "/art");
        } catch (const std::runtime_error& e) {
            throw ContentError(one_line(e.what()));
        }
    }
    // If a reader throws, the half-filled tables are freed with this pointer and the caller gets
    // none of them.
    auto tables = std::make_unique<ContentTables>();
    tables->itemDB = read_item_db(contentDir + "/items.json");
    tables->enemyDB = read_creature_db(contentDir + "/creatures.json");
    // Takes the size of the creature table just read, so the creatures have to be loaded before
    // the locations.
    tables->locationDB = read_location_db(contentDir + "/locations.json", tables->enemyDB._enemies.size());
    return tables;
}

ContentTables& ContentTables::Get() {
    // Bound by reference so that the assignment fills the shared slot itself. When Load throws,
    // the slot stays null and the next Get tries again.
    auto& tables = shared_tables();
    if (!tables) tables = Load(content_dir());
    return *tables;
}

void ContentTables::SetContentDir(const std::string& contentDir) {
    // Takes effect at the next load only. Tables that Get has already loaded stay in use until
    // Reset drops them.
    content_dir() = contentDir;
}

const std::string& ContentTables::ContentDir() {
    return content_dir();
}

void ContentTables::Reset() {
    // Ends the life of the shared tables: references returned by Get, and pointers that AssignTo
    // took from them, must not be used afterwards. The next Get reads the files anew; the content
    // folder stays as it was set.
    shared_tables().reset();
}

// Gives the handler plain pointers into this object without passing ownership, so the tables have
// to live as long as the handler uses them. After a Reset of the shared tables, a handler has to
// be assigned again from a fresh Get.
void ContentTables::AssignTo(DBHandler& handler) {
    handler.itemDB = &itemDB;
    handler.enemyDB = &enemyDB;
    handler.locationDB = &locationDB;
}

}  // namespace game
