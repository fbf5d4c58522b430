#include "game/core/DBHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/render/ArtCatalog.h"
#include "engine/render/Sprite.h"

namespace game {
namespace {

namespace fs = std::filesystem;

Item MakeItem(const std::string& name, int lo, int hi) {
    Item item;
    item.itemName = name;
    item.minLevel = lo;
    item.maxLevel = hi;
    return item;
}

// Two overlapping weapons and one shield: a level held by both weapons must pick the first.
class DBHandlerLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        items._weapons = {MakeItem("Twig", 0, 5), MakeItem("Club", 3, 10)};
        items._shields = {MakeItem("Lid", 0, 10)};
        creatures._enemies.resize(3);
        locations._locations.resize(10);
        locations._dungeonLocations.resize(16);
        db.itemDB = &items;
        db.enemyDB = &creatures;
        db.locationDB = &locations;
    }
    ItemDatabase items;
    EnemyCreatureDatabase creatures;
    LocationDatabase locations;
    DBHandler db;
};

TEST_F(DBHandlerLookupTest, GetItemPicksTheFirstItemWhoseRangeHoldsTheLevel) {
    struct Case {
        E_Equipment kind;
        int level;
        const char* expected;  // nullptr: no item
    };
    const Case cases[] = {
        {E_Equipment::Sword, 0, "Twig"},     {E_Equipment::Sword, 4, "Twig"},   {E_Equipment::Sword, 5, "Twig"},
        {E_Equipment::Sword, 6, "Club"},     {E_Equipment::Sword, 10, "Club"},  {E_Equipment::Sword, 11, nullptr},
        {E_Equipment::Sword, -1, nullptr},   {E_Equipment::Shield, 4, "Lid"},   {E_Equipment::Potion, 4, "Lid"},
        {E_Equipment::None, 10, "Lid"},      {E_Equipment::Shield, 11, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + " level " + std::to_string(c.level));
        const Item* item = db.GetItem(c.kind, c.level);
        if (c.expected == nullptr) {
            EXPECT_EQ(item, nullptr);
        } else {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->itemName, c.expected);
        }
    }
}

TEST_F(DBHandlerLookupTest, RecordLookupsHandOutTheTableEntries) {
    EXPECT_EQ(db.GetEnemyCreature(2), &creatures._enemies[2]);
    EXPECT_EQ(db.GetLocation(9), &locations._locations[9]);
    EXPECT_EQ(db.GetDungeonLocation(15), &locations._dungeonLocations[15]);
    // A creature rated for a battle is rated in the shared table.
    db.GetEnemyCreature(0)->health = 77;
    EXPECT_EQ(creatures._enemies[0].health, 77);
}

TEST_F(DBHandlerLookupTest, IndexOutsideATableFindsNothing) {
    EXPECT_EQ(db.GetEnemyCreature(3), nullptr);
    EXPECT_EQ(db.GetEnemyCreature(-1), nullptr);
    EXPECT_EQ(db.GetLocation(10), nullptr);
    EXPECT_EQ(db.GetDungeonLocation(16), nullptr);
}

TEST(DBHandlerNoTablesTest, LookupsBeforeTheTablesAreAssignedFindNothing) {
    DBHandler db;
    EXPECT_EQ(db.GetItem(E_Equipment::Sword, 0), nullptr);
    EXPECT_EQ(db.GetEnemyCreature(0), nullptr);
    EXPECT_EQ(db.GetLocation(0), nullptr);
    EXPECT_EQ(db.GetDungeonLocation(0), nullptr);
}

TEST(DBHandlerNameTest, FoldersByResourceType) {
    const std::pair<E_ResourceType, const char*> cases[] = {
        {E_ResourceType::enemy, "Creatures/"},           {E_ResourceType::location, "Locations/"},
        {E_ResourceType::locationIcon, "LocationIcons/"}, {E_ResourceType::dungeonLocation, "DungeonLocations/"},
        {E_ResourceType::shield, "Items/"},              {E_ResourceType::weapon, "Items/"},
        {E_ResourceType::itemClass, "ClassIcons/"},      {E_ResourceType::quest, "Quests/"},
        {static_cast<E_ResourceType>(8), ""},
    };
    for (const auto& [kind, folder] : cases) EXPECT_EQ(DBHandler::GetAssetLocation(kind), folder);
}

TEST(DBHandlerNameTest, IndexNamesArePaddedToTwoDigits) {
    const std::tuple<E_ResourceType, int, const char*> cases[] = {
        {E_ResourceType::location, 3, "location_03"},       {E_ResourceType::location, 10, "location_10"},
        {E_ResourceType::enemy, 7, "07"},                   {E_ResourceType::enemy, 12, "12"},
        {E_ResourceType::enemy, 100, "100"},                {E_ResourceType::locationIcon, 1, "Location_dot_01"},
        {E_ResourceType::dungeonLocation, 16, "map_16"},    {E_ResourceType::dungeonLocation, 0, "map_00"},
    };
    for (const auto& [kind, index, name] : cases) EXPECT_EQ(DBHandler::GetNameToLoad(kind, index), name);
}

// Sprites come from the art catalogue; a small one is written for these tests.
class DBHandlerSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / "murkdelve_dbhandler_art";
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "test.json") << R"({
            "ClassIcons/sym_claw": {"icon": "claw-slashes", "fg": "#ffffff"},
            "Creatures/12": {"icon": "rat", "fg": "#ffffff"},
            "Creatures/07": {"icon": "rat", "fg": "#ffffff"},
            "Locations/location_03": {"icon": "village", "fg": "#ffffff"},
            "Items/twig": {"icon": "wood-stick", "fg": "#ffffff"},
            "Quests/hero": {"icon": "swordman", "fg": "#ffffff"}
        })";
        engine::ArtCatalog::Clear();
        engine::Resources::ClearCache();
        engine::ArtCatalog::Load(dir.string());
    }
    void TearDown() override {
        engine::ArtCatalog::Clear();
        engine::Resources::ClearCache();
        fs::remove_all(dir);
    }
    static std::string PathOf(const engine::Sprite* sprite) { return sprite ? sprite->path() : "(none)"; }
    fs::path dir;
    DBHandler db;
};

TEST_F(DBHandlerSpriteTest, LoadsByFolderAndName) {
    EXPECT_EQ(PathOf(db.GetSprite(E_ResourceType::itemClass, E_ItemClass::Claw)), "ClassIcons/sym_claw");
    EXPECT_EQ(PathOf(db.GetSprite(E_ResourceType::enemy, std::string("12"))), "Creatures/12");
    EXPECT_EQ(PathOf(db.GetSprite(E_ResourceType::enemy, 7)), "Creatures/07");
    EXPECT_EQ(PathOf(db.GetSprite(E_ResourceType::location, 3)), "Locations/location_03");
    EXPECT_EQ(PathOf(db.GetSprite(E_ResourceType::weapon, std::string("twig"))), "Items/twig");
    EXPECT_EQ(PathOf(db.GetSprite(E_ResourceType::shield, std::string("twig"))), "Items/twig");
    EXPECT_EQ(PathOf(db.GetQuestImage("hero")), "Quests/hero");
}

TEST_F(DBHandlerSpriteTest, MissingSpriteIsNone) {
    EXPECT_EQ(db.GetSprite(E_ResourceType::itemClass, E_ItemClass::Leaf), nullptr);
    EXPECT_EQ(db.GetSprite(E_ResourceType::enemy, std::string("13")), nullptr);
    EXPECT_EQ(db.GetSprite(E_ResourceType::location, 4), nullptr);
    EXPECT_EQ(db.GetQuestImage("nobody"), nullptr);
    // The right name in the wrong folder is not found either.
    EXPECT_EQ(db.GetSprite(E_ResourceType::quest, std::string("twig")), nullptr);
}

}  // namespace
}  // namespace game
