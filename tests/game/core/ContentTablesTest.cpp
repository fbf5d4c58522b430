/*
 * Tests the loading of the content tables from a folder of JSON files. Fixture holds a valid set
 * in memory; a broken case damages it or replaces one file's text, writes the folder and looks for
 * the file, the entry and the problem in the loader's message. Further tests load the shipped
 * folder, check that scenes share one set of tables, and look up the art picks in the icon set.
 * The art catalogue and the shared tables outlive a single test, so the test classes clear what
 * they use before and after.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/render/ArtCatalog.h"
#include "game/core/ContentTables.h"
#include "game/core/DBHandler.h"
#include "support/TempDir.h"

namespace game {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The macro has to expand to a string literal, since the compiler joins it to "/content".
const std::string kContentDir = MURKDELVE_SOURCE_DIR "/content";

// A small content folder that loads cleanly: one weapon and one shield for every level, ten
// creatures that every location uses, ten locations, sixteen rooms and the art they need.
struct Fixture {
    // Kept as open JSON documents so that a case can edit them freely before Write turns them into
    // files.
    json items, creatures, locations, art;

    Fixture() {
        // `lo` and `hi` both count as covered levels: an item from 0 to 130 serves level 0 as well
        // as level 130.
        auto item = [](const std::string& name, const std::string& image, int lo, int hi) {
            return json{{"itemName", name},        {"itemDescription", "d"}, {"itemImage", image},
                        {"itemFoundMessage", "f"}, {"minLevel", lo},         {"maxLevel", hi},
                        {"itemClass", "Leaf"}};
        };
        // The inner braces around a single item make a list of one, which weapon(f, 0) and
        // shield(f, 0) index into. With one item for the whole range, moving either end by one
        // level opens a gap.
        items = {{"_weapons", {item("Twig", "twig", 0, 130)}}, {"_shields", {item("Lid", "lid", 0, 130)}}};
        art = json::object();
        art["Items/twig"] = {{"icon", "wood-stick"}};
        art["Items/lid"] = {{"icon", "round-shield"}};
        // Both items are of class Leaf, so removing sym_leaf is reported for Twig, the first
        // weapon.
        for (const char* c : {"leaf", "stone", "tree", "claw", "skull"})
            art[std::string("ClassIcons/sym_") + c] = {{"icon", "oak-leaf"}};
        creatures = {{"_enemies", json::array()}};
        // A creature's number is its index + 1, stored as text without padding: index 2 is "Rat 3"
        // with image ID "3", and "03" is refused.
        for (int n = 1; n <= 10; ++n) {
            creatures["_enemies"].push_back({{"creatureName", "Rat " + std::to_string(n)},
                                             {"creatureImageID", std::to_string(n)},
                                             {"health", 21},
                                             {"dmg", {1, 2}}});
            art["Creatures/" + std::to_string(n)] = {{"icon", "rat"}};
        }
        locations = {{"_locations", json::array()}, {"_dungeonLocations", json::array()}};
        for (int id = 1; id <= 10; ++id) {
            // Ten creatures with ten weights, one for each position. The cases on length erase a
            // single entry from one of the two lists and so leave 9.
            locations["_locations"].push_back(
                {{"locationID", id},
                 {"locationName", "Place " + std::to_string(id)},
                 {"locationDescription", "d"},
                 {"locationLore", "l"},
                 {"possibleMonsters", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                 {"possibleMonsterProbabilities", {9, 8, 7, 6, 5, 4, 3, 2, 1, 1}},
                 {"possibleRewards", {"Sword", "Shield", "Potion"}},
                 {"weaponLevel", 0},
                 {"shieldLevel", 0}});
            // The key is built with DBHandler's own naming, while the broken cases spell it out,
            // as in Locations/location_03 for id 3. If the naming changes, their erase finds
            // nothing, the folder loads and the case fails, so both places must change together.
            art[DBHandler::GetAssetLocation(E_ResourceType::location) +
                DBHandler::GetNameToLoad(E_ResourceType::location, id)] = {{"icon", "village"}};
            art[DBHandler::GetAssetLocation(E_ResourceType::locationIcon) +
                DBHandler::GetNameToLoad(E_ResourceType::locationIcon, id)] = {{"icon", "village"}};
        }
        // Rooms are numbered like locations, index + 1, so the last one, at index 15, uses
        // DungeonLocations/map_16.
        for (int id = 1; id <= 16; ++id) {
            locations["_dungeonLocations"].push_back({{"locationID", id},
                                                      {"locationName", "Room " + std::to_string(id)},
                                                      {"locationDescription", "d"}});
            art[DBHandler::GetAssetLocation(E_ResourceType::dungeonLocation) +
                DBHandler::GetNameToLoad(E_ResourceType::dungeonLocation, id)] = {{"icon", "stairs"}};
        }
    }

    // Writes the folder; `raw` replaces one file's text (file name -> text).
    void Write(const fs::path& dir, const std::optional<std::pair<std::string, std::string>>& raw) const {
        // An output stream does not create folders, so `dir` and its art folder must exist before
        // the first file is written.
        fs::create_directories(dir / "art");
        // `raw` takes effect only if its name equals one of the four names passed below; a
        // misspelt name leaves all files valid. The stream closes when the lambda returns, so the
        // text is fully on disk before a load starts.
        auto put = [&](const std::string& name, const json& doc) {
            std::ofstream out(dir / name);
            if (raw && raw->first == name)
                out << raw->second;
            else
                out << doc.dump(2);
        };
        put("items.json", items);
        put("creatures.json", creatures);
        put("locations.json", locations);
        put("art/content.json", art);
    }
};

class ContentCheckTest : public ::testing::Test {
  protected:
    // The catalogue is static, so entries from an earlier test could otherwise stand in for art
    // that this one leaves out.
    void SetUp() override { engine::ArtCatalog::Clear(); }
    void TearDown() override { engine::ArtCatalog::Clear(); }
    // The error message of loading `dir`, or "" when it loads.
    std::string LoadError() {
        // Only ContentError is turned into a message; another exception type escapes and fails the
        // test by itself. The loaded tables are dropped at once, since the callers need nothing
        // but the text.
        try {
            ContentTables::Load(dir.string());
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    // `tmp` must be declared before `dir`, which is built from it. `dir` is a subfolder, so a test
    // can delete and rewrite it while the temporary folder itself stays.
    testsupport::TempDir tmp{"content"};
    const fs::path dir = tmp / "content";
};

// The baseline for the broken cases: if the untouched fixture failed to load, their messages could
// come from the fixture and not from the damage done to it.
TEST_F(ContentCheckTest, FixtureLoads) {
    Fixture().Write(dir, std::nullopt);
    EXPECT_EQ(LoadError(), "");
}

// Takes an index from 0, so loc(f, 2) is "Place 3" with locationID 3. The result refers into the
// fixture and edits it in place; adding to or erasing from the list can invalidate it, so the
// cases call the helper again instead of keeping it.
json& loc(Fixture& f, int i) {
    return f.locations["_locations"][static_cast<std::size_t>(i)];
}
json& creature(Fixture& f, int i) {
    return f.creatures["_enemies"][static_cast<std::size_t>(i)];
}
json& weapon(Fixture& f, int i) {
    return f.items["_weapons"][static_cast<std::size_t>(i)];
}
json& shield(Fixture& f, int i) {
    return f.items["_shields"][static_cast<std::size_t>(i)];
}

// `breakIt` edits the tables in memory. `raw` is for faults a JSON document in memory cannot hold,
// such as text that breaks off or a key named twice, because dump writes only well-formed text
// with one value per key.
struct BrokenCase {
    const char* what;
    std::function<void(Fixture&)> breakIt;
    std::vector<std::string> expected;  // parts of the message: file, entry, problem
    std::optional<std::pair<std::string, std::string>> raw = std::nullopt;
};

// A row passes when the load fails and its message contains all the expected parts. Entries are
// named by table, index from 0 and, where it can be read, the name in quotes, so an edit to a
// fixture name also changes the expected texts.
TEST_F(ContentCheckTest, EachRuleNamesFileEntryAndProblem) {
    auto noop = [](Fixture&) {};
    const std::vector<BrokenCase> cases = {
        {"malformed json",
         noop,
         {"items.json: ", "not valid JSON", "line 1"},
         std::pair{"items.json", "{\"_weapons\": ["}},
        {"missing file", noop, {"creatures.json: ", "cannot be read"}},
        {"top level not an object",
         noop,
         {"locations.json: ", "must hold an object"},
         std::pair{"locations.json", "[]"}},
        {"missing table",
         [](Fixture& f) { f.items.erase("_shields"); },
         {"items.json: _shields: missing table"}},
        {"table not a list",
         [](Fixture& f) { f.creatures["_enemies"] = json::object(); },
         {"creatures.json: _enemies: must be a list, found object"}},
        {"entry not an object",
         [](Fixture& f) { creature(f, 0) = "rat"; },
         {"creatures.json: _enemies[0]: must be an object, found string"}},
        {"missing field",
         [](Fixture& f) { weapon(f, 0).erase("maxLevel"); },
         {"items.json: _weapons[0] \"Twig\": missing field maxLevel"}},
        {"text of wrong type",
         [](Fixture& f) { shield(f, 0)["itemImage"] = 7; },
         {"items.json: _shields[0] \"Lid\": itemImage must be a text, found number"}},
        {"integer of wrong type",
         [](Fixture& f) { weapon(f, 0)["minLevel"] = "0"; },
         {"_weapons[0] \"Twig\": minLevel must be an integer, found string"}},
        {"fraction for an integer",
         [](Fixture& f) { weapon(f, 0)["minLevel"] = 0.5; },
         {"_weapons[0] \"Twig\": minLevel must be an integer, found number"}},
        {"integer out of range",
         [](Fixture& f) { weapon(f, 0)["maxLevel"] = 5000000000LL; },
         {"_weapons[0] \"Twig\": maxLevel is out of range"}},
        {"item spans one level",
         [](Fixture& f) {
             // Twig now covers 5 to 130 and is copied to the front; after the insert, index 0 is
             // the copy, which becomes a club for level 4 alone. Levels 0 to 3 are left uncovered
             // too, yet the message must name the range of 4 to 4.
             weapon(f, 0)["minLevel"] = 5;
             weapon(f, 0)["maxLevel"] = 130;
             f.items["_weapons"].insert(f.items["_weapons"].begin(), weapon(f, 0));
             weapon(f, 0)["itemName"] = "Oaken Club";
             weapon(f, 0)["minLevel"] = 4;
             weapon(f, 0)["maxLevel"] = 4;
         },
         {"items.json: _weapons[0] \"Oaken Club\": maxLevel 4 must be greater than minLevel 4"}},
        {"unknown item class",
         [](Fixture& f) { shield(f, 0)["itemClass"] = "Wood"; },
         {"_shields[0] \"Lid\": itemClass \"Wood\" is not an item class"}},
        {"item class by number",
         [](Fixture& f) { shield(f, 0)["itemClass"] = 3; },
         {"_shields[0] \"Lid\": itemClass must be an item class name, found number"}},
        {"gap in the levels",
         [](Fixture& f) {
             // The shield is cut to 0 to 50 before it is copied, and the copy then takes 52 to
             // 130. Since both ends count as covered, level 51 is the only one missing.
             shield(f, 0)["maxLevel"] = 50;
             f.items["_shields"].push_back(shield(f, 0));
             shield(f, 1)["minLevel"] = 52;
             shield(f, 1)["maxLevel"] = 130;
         },
         {"items.json: _shields: no item covers level 51"}},
        {"starting level uncovered",
         [](Fixture& f) { weapon(f, 0)["minLevel"] = 1; },
         {"items.json: _weapons: no item covers level 0"}},
        {"top level uncovered",
         [](Fixture& f) { shield(f, 0)["maxLevel"] = 129; },
         {"items.json: _shields: no item covers level 130"}},
        {"item hidden by earlier ones",
         [](Fixture& f) {
             // Twig stands first and covers 0 to 130, so the club's whole range of 10 to 20 is
             // already taken. The order in the list matters: it is the later entry that is
             // reported as never chosen.
             f.items["_weapons"].push_back(weapon(f, 0));
             weapon(f, 1)["itemName"] = "Club";
             weapon(f, 1)["minLevel"] = 10;
             weapon(f, 1)["maxLevel"] = 20;
         },
         {"items.json: _weapons[1] \"Club\": is never chosen"}},
        {"wrong creature number",
         [](Fixture& f) { creature(f, 2)["creatureImageID"] = "7"; },
         {"creatures.json: _enemies[2] \"Rat 3\": creatureImageID \"7\" must be \"3\""}},
        {"padded creature number",
         [](Fixture& f) { creature(f, 2)["creatureImageID"] = "03"; },
         {"_enemies[2] \"Rat 3\": creatureImageID \"03\" must be \"3\""}},
        {"creature without health",
         [](Fixture& f) { creature(f, 1)["health"] = 0; },
         {"_enemies[1] \"Rat 2\": health 0 must be positive"}},
        {"blow of wrong type",
         [](Fixture& f) {
             // The braces give a list and not a key with its value, because the first element is
             // no string. The first blow is valid, so the message has to point at index 1.
             creature(f, 1)["dmg"] = {1, "two"};
         },
         {"_enemies[1] \"Rat 2\": dmg[1] must be an integer, found string"}},
        {"no blows",
         [](Fixture& f) { creature(f, 1)["dmg"] = json::array(); },
         {"_enemies[1] \"Rat 2\": dmg must hold at least one blow"}},
        {"blow without force",
         [](Fixture& f) { creature(f, 1)["dmg"][0] = 0; },
         {"_enemies[1] \"Rat 2\": dmg[0] 0 must be positive"}},
        {"weights beyond 32 bits",
         [](Fixture& f) {
             // Ten weights of 300000000 add up to 3000000000, beyond the 2147483647 a signed
             // 32-bit integer holds. With the limit of 1000000 for one weight, ten of them reach
             // 10000000 at most.
             for (auto& weight : loc(f, 8)["possibleMonsterProbabilities"]) weight = 300000000;
         },
         {"_locations[8] \"Place 9\": possibleMonsterProbabilities[0] 300000000 must be at most 1000000"}},
        {"nine locations",
         [](Fixture& f) { f.locations["_locations"].erase(9); },
         {"locations.json: _locations: holds 9 locations, the world has 10"}},
        {"location number not index + 1",
         [](Fixture& f) { loc(f, 3)["locationID"] = 3; },
         {"locations.json: _locations[3] \"Place 4\": locationID 3 must be 4"}},
        {"nine creatures in a location",
         [](Fixture& f) { loc(f, 2)["possibleMonsters"].erase(9); },
         {"_locations[2] \"Place 3\": possibleMonsters holds 9 creatures"}},
        {"weights of another length",
         [](Fixture& f) { loc(f, 2)["possibleMonsterProbabilities"].erase(0); },
         {"_locations[2] \"Place 3\": possibleMonsterProbabilities holds 9 weights"}},
        {"zero weight",
         [](Fixture& f) { loc(f, 5)["possibleMonsterProbabilities"][9] = 0; },
         {"_locations[5] \"Place 6\": possibleMonsterProbabilities[9] 0 must be positive"}},
        {"creature beyond the table",
         [](Fixture& f) { loc(f, 0)["possibleMonsters"][9] = 11; },
         {"_locations[0] \"Place 1\": possibleMonsters[9] names creature 11, the creature table holds 1 to "
          "10"}},
        {"creature number zero",
         [](Fixture& f) { loc(f, 0)["possibleMonsters"][0] = 0; },
         {"_locations[0] \"Place 1\": possibleMonsters[0] names creature 0"}},
        {"creature twice in a location",
         [](Fixture& f) { loc(f, 1)["possibleMonsters"][9] = 3; },
         {"_locations[1] \"Place 2\": possibleMonsters[9] repeats creature 3 of position 2"}},
        {"unknown reward",
         [](Fixture& f) { loc(f, 4)["possibleRewards"][0] = "Sowrd"; },
         {"_locations[4] \"Place 5\": possibleRewards[0] \"Sowrd\" is not a reward kind"}},
        {"reward by number",
         [](Fixture& f) { loc(f, 4)["possibleRewards"][1] = 2; },
         {"_locations[4] \"Place 5\": possibleRewards[1] must be a reward name, found number"}},
        {"map as a chest pick",
         [](Fixture& f) { loc(f, 4)["possibleRewards"].push_back("Location"); },
         {"_locations[4] \"Place 5\": possibleRewards[3] Location cannot be found in a chest"}},
        {"no reward as a chest pick",
         [](Fixture& f) { loc(f, 4)["possibleRewards"].push_back("None"); },
         {"possibleRewards[3] None cannot be found in a chest"}},
        {"second sword",
         [](Fixture& f) { loc(f, 6)["possibleRewards"].push_back("Sword"); },
         {"_locations[6] \"Place 7\": possibleRewards[3] repeats Sword of possibleRewards[0]"}},
        {"no rewards",
         [](Fixture& f) { loc(f, 6)["possibleRewards"] = json::array(); },
         {"_locations[6] \"Place 7\": possibleRewards is empty"}},
        {"fifteen rooms",
         [](Fixture& f) { f.locations["_dungeonLocations"].erase(15); },
         {"locations.json: _dungeonLocations: holds 15 rooms"}},
        {"room number not index + 1",
         [](Fixture& f) { f.locations["_dungeonLocations"][4]["locationID"] = 9; },
         {"locations.json: _dungeonLocations[4] \"Room 5\": locationID 9 must be 5"}},
        {"no art for a creature",
         [](Fixture& f) { f.art.erase("Creatures/5"); },
         {"creatures.json: _enemies[4] \"Rat 5\": sprite Creatures/5 has no art entry"}},
        {"no art for an item",
         [](Fixture& f) { f.art.erase("Items/lid"); },
         {"items.json: _shields[0] \"Lid\": sprite Items/lid has no art entry"}},
        {"no art for a class icon",
         [](Fixture& f) { f.art.erase("ClassIcons/sym_leaf"); },
         {"items.json: _weapons[0] \"Twig\": sprite ClassIcons/sym_leaf has no art entry"}},
        {"no art for a location",
         [](Fixture& f) { f.art.erase("Locations/location_03"); },
         {"locations.json: _locations[2] \"Place 3\": sprite Locations/location_03 has no art entry"}},
        {"no art for a map marker",
         [](Fixture& f) { f.art.erase("LocationIcons/Location_dot_10"); },
         {"_locations[9] \"Place 10\": sprite LocationIcons/Location_dot_10 has no art entry"}},
        {"no art for a room",
         [](Fixture& f) { f.art.erase("DungeonLocations/map_16"); },
         {"_dungeonLocations[15] \"Room 16\": sprite DungeonLocations/map_16 has no art entry"}},
        {"item level beyond the highest",
         [](Fixture& f) { weapon(f, 0)["maxLevel"] = 2147483647; },
         {"items.json: _weapons[0] \"Twig\": maxLevel 2147483647 must be at most 1000"}},
        {"item covering the whole integer range",
         [](Fixture& f) {
             // The lowest 32-bit integer is written as a subtraction because 2147483648 itself
             // does not fit an int. The span from here to the highest value does not fit one
             // either, so the limits have to be checked before any arithmetic on the range. Both
             // ends are out of bounds, and the message must name minLevel.
             shield(f, 0)["minLevel"] = -2147483647 - 1;
             shield(f, 0)["maxLevel"] = 2147483647;
         },
         {"items.json: _shields[0] \"Lid\": minLevel -2147483648 must be at least 0"}},
        {"creature too healthy",
         [](Fixture& f) { creature(f, 3)["health"] = 2000000000; },
         {"creatures.json: _enemies[3] \"Rat 4\": health 2000000000 must be at most 1000000"}},
        {"blow too hard",
         [](Fixture& f) { creature(f, 0)["dmg"][1] = 1000001; },
         {"_enemies[0] \"Rat 1\": dmg[1] 1000001 must be at most 1000000"}},
        {"creature weight too heavy",
         [](Fixture& f) { loc(f, 2)["possibleMonsterProbabilities"][4] = 1000001; },
         {"_locations[2] \"Place 3\": possibleMonsterProbabilities[4] 1000001 must be at most 1000000"}},
        {"location weapon level out of range",
         [](Fixture& f) { loc(f, 1)["weaponLevel"] = -1; },
         {"_locations[1] \"Place 2\": weaponLevel -1 must be at least 0"}},
        {"creature name of a megabyte",
         [](Fixture& f) { creature(f, 4)["creatureName"] = std::string(1 << 20, 'a'); },
         {"creatures.json: _enemies[4] ", "creatureName holds 1048576 characters, more than 1000"}},
        {"lore one character too long",
         [](Fixture& f) { loc(f, 0)["locationLore"] = std::string(1001, 'l'); },
         {"_locations[0] \"Place 1\": locationLore holds 1001 characters, more than 1000"}},
        {"description at the longest allowed still loads beside a broken one",
         [](Fixture& f) {
             // Tests both sides of the length limit: 1000 characters are allowed and 1001 are not,
             // so the shield's text is the one to be named although the weapon's is only one
             // character shorter.
             weapon(f, 0)["itemDescription"] = std::string(1000, 'd');
             shield(f, 0)["itemFoundMessage"] = std::string(1001, 'f');
         },
         {"_shields[0] \"Lid\": itemFoundMessage holds 1001 characters"}},
        {"key named twice",
         noop,
         {"creatures.json: key \"health\" appears twice in _enemies"},
         std::make_pair(std::string("creatures.json"),
                        std::string(R"({"_enemies": [{"creatureName": "Rat", "creatureImageID": "1",)"
                                    R"( "health": 21, "health": 5, "dmg": [1]}]})"))},
        {"table named twice",
         noop,
         {"items.json: key \"_weapons\" appears twice in the top object"},
         std::make_pair(std::string("items.json"), std::string(R"({"_weapons": [], "_weapons": []})"))},
        {"name with a line break",
         [](Fixture& f) {
             // The line break is no fault in itself here; the negative health provokes the
             // message. The name must then appear in it with a space for the break, which keeps
             // the message on one line.
             creature(f, 1)["creatureName"] = "Rat\nKing";
             creature(f, 1)["health"] = -1;
         },
         {"_enemies[1] \"Rat King\": health -1 must be positive"}},
    };
    for (const BrokenCase& c : cases) {
        // Adds the row's description to a failure, since all rows share the same checks below.
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test and not once per row, so the catalogue and the folder
        // are cleared here again.
        engine::ArtCatalog::Clear();
        fs::remove_all(dir);
        // A new fixture for each row keeps the damage of one case out of the next. The edit has to
        // come before Write, which copies the documents to disk.
        Fixture f;
        c.breakIt(f);
        f.Write(dir, c.raw);
        // The row is recognised by its text, so renaming it would leave the file in place and the
        // load would succeed. The removal must follow Write, which creates all the files.
        if (std::string(c.what) == "missing file") fs::remove(dir / "creatures.json");
        const std::string message = LoadError();
        // A row that loads without an error ends the whole test here, and the rows after it are
        // not run. The checks below only record a failure and let the loop go on.
        ASSERT_FALSE(message.empty());
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        // The parts are searched for one by one, so neither their order nor the text between them
        // is checked.
        for (const std::string& part : c.expected)
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

// Works on the real content folder. Reset is called on both sides of a test because
// ContentTables::Get hands out shared tables, and a test may write to them, as the sharing test
// does with a creature's health.
class ShippedContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ArtCatalog::Clear();
        ContentTables::Reset();
    }
    void TearDown() override {
        engine::ArtCatalog::Clear();
        ContentTables::Reset();
    }
};

TEST_F(ShippedContentTest, LoadsCleanly) {
    // Declared outside the assertion so that the tables survive it; a failed load stops the test
    // before the pointer is used.
    std::unique_ptr<ContentTables> tables;
    ASSERT_NO_THROW(tables = ContentTables::Load(kContentDir));
    EXPECT_EQ(tables->locationDB._locations.size(), 10u);
    EXPECT_EQ(tables->locationDB._dungeonLocations.size(), 16u);
    EXPECT_EQ(tables->enemyDB._enemies.size(), 100u);
    // Locations are stored in the order of their numbers, so index 0 is location 1 and index 9 is
    // location 10.
    EXPECT_EQ(tables->locationDB._locations[0].locationName, "Ravenless Town");
    EXPECT_EQ(tables->locationDB._locations[9].locationName, "Cold Castle");
}

TEST_F(ShippedContentTest, EveryScenePointsAtTheSameTablesLoadedOnce) {
    // The folder has to be set before the first Get, which takes no path of its own.
    ContentTables::SetContentDir(kContentDir);
    ContentTables& tables = ContentTables::Get();
    // Compares addresses: a second call must return the same object, not an equal copy.
    EXPECT_EQ(&ContentTables::Get(), &tables);
    DBHandler menu, game;
    tables.AssignTo(menu);
    tables.AssignTo(game);
    // Stops the test on null, because the next lines write and read through the pointer.
    ASSERT_NE(menu.GetEnemyCreature(5), nullptr);
    // Stats written while rating a creature in one scene are seen by the next one.
    menu.GetEnemyCreature(5)->health = 1;
    // The 1 was written through the other handler, so reading it here shows that both point at one
    // creature and hold no copies.
    EXPECT_EQ(game.GetEnemyCreature(5)->health, 1);
    // Level 0 must give the first weapon of the shared table itself, which is why the address is
    // compared and not the content.
    EXPECT_EQ(game.GetItem(E_Equipment::Sword, 0), &tables.itemDB._weapons[0]);
}

// The art picks of the content tables name icons of the installed icon set.
TEST(ShippedArtTest, EveryIconExistsInTheIconSet) {
    // The icon set is an npm package that exists only after an install, so its absence skips the
    // test instead of failing it.
    const fs::path iconsPath = kContentDir + "/node_modules/@iconify-json/game-icons/icons.json";
    if (!fs::exists(iconsPath)) GTEST_SKIP() << "icon set not installed";
    std::ifstream iconsIn(iconsPath);
    const json icons = json::parse(iconsIn);
    std::ifstream artIn(kContentDir + "/art/content.json");
    const json art = json::parse(artIn);
    // Without this check an empty art file would pass, since the loop below would have nothing to
    // look at.
    ASSERT_FALSE(art.empty());
    for (const auto& [path, entry] : art.items()) {
        // `at` throws when an entry has no icon, which fails the test; operator[] on a const
        // document must not be used with a missing key.
        const std::string icon = entry.at("icon").get<std::string>();
        // A pick may be an alias of the set instead of an icon's main name, so both lists are
        // searched.
        EXPECT_TRUE(icons["icons"].contains(icon) || icons["aliases"].contains(icon))
            << path << " -> " << icon;
    }
}

// A folder or a FIFO where a table should be stops the load at once, naming the file and what
// is there; a FIFO is never waited on.
TEST_F(ContentCheckTest, ATableThatIsNoPlainFileIsNamed) {
    for (const char* table : {"creatures.json", "items.json", "locations.json"}) {
        for (const bool fifo : {true, false}) {
            SCOPED_TRACE(std::string(table) + (fifo ? " as a FIFO" : " as a folder"));
            engine::ArtCatalog::Clear();
            fs::remove_all(dir);
            // The full valid folder is written first, so the replaced table is the only thing
            // wrong with it.
            Fixture().Write(dir, std::nullopt);
            // The regular file has to go first: mkfifo fails on a path that already exists, and a
            // folder cannot be created there either.
            fs::remove(dir / table);
            if (fifo)
                ASSERT_EQ(::mkfifo((dir / table).c_str(), 0600), 0);
            else
                fs::create_directory(dir / table);
            // The whole message is compared, with the full path of the table in front, unlike the
            // broken cases, which look only for parts.
            EXPECT_EQ(LoadError(),
                      (dir / table).string() + ": " +
                          (fifo ? "is a FIFO (named pipe), not a file" : "is a folder, not a file"));
        }
    }
}

}  // namespace
}  // namespace game
