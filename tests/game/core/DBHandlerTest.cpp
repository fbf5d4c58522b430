/*
 * Checks the lookup service that sits over the content tables: finding records by index or level,
 * building sprite folders and names, loading sprites, and keeping one registered instance. The
 * lookup tests point a plain DBHandler at tables of their own, the sprite tests fill the art
 * catalogue from a small JSON file, and the lifecycle tests build handlers as components inside
 * scenes. The handler only points at its tables, so a lookup returns the entry itself and a write
 * through it is seen by everyone who shares the table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ArtCatalog.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "game/core/DBHandler.h"
#include "support/Harness.h"
#include "support/TempDir.h"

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
        // The sizes set the limits tested below: creatures 0 to 2, locations 0 to 9 and rooms 0 to
        // 15 exist, and the next index finds nothing.
        creatures._enemies.resize(3);
        locations._locations.resize(10);
        locations._dungeonLocations.resize(16);
        db.itemDB = &items;
        db.enemyDB = &creatures;
        db.locationDB = &locations;
    }
    // The handler keeps plain pointers to these tables and does not own them. Declared after them,
    // it is destroyed first and never outlives what it points at.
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
    // Both ends of a range count. Level 4 lies in Twig's 0 to 5 and in Club's 3 to 10, and the
    // earlier Twig wins; level 6 is left to Club, and 11 is beyond both. Kinds other than Sword
    // are looked up among the shields, which is why Potion and None also find "Lid".
    const Case cases[] = {
        {E_Equipment::Sword, 0, "Twig"},    {E_Equipment::Sword, 4, "Twig"},
        {E_Equipment::Sword, 5, "Twig"},    {E_Equipment::Sword, 6, "Club"},
        {E_Equipment::Sword, 10, "Club"},   {E_Equipment::Sword, 11, nullptr},
        {E_Equipment::Sword, -1, nullptr},  {E_Equipment::Shield, 4, "Lid"},
        {E_Equipment::Potion, 4, "Lid"},    {E_Equipment::None, 10, "Lid"},
        {E_Equipment::Shield, 11, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + " level " +
                     std::to_string(c.level));
        const Item* item = db.GetItem(c.kind, c.level);
        if (c.expected == nullptr) {
            EXPECT_EQ(item, nullptr);
        } else {
            // Leaves the test on a null result, so the name below is read only from an item that
            // was found.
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
    // The last case casts a number that is none of the kinds above it; the folder is then an empty
    // string rather than an error.
    const std::pair<E_ResourceType, const char*> cases[] = {
        {E_ResourceType::enemy, "Creatures/"},
        {E_ResourceType::location, "Locations/"},
        {E_ResourceType::locationIcon, "LocationIcons/"},
        {E_ResourceType::dungeonLocation, "DungeonLocations/"},
        {E_ResourceType::shield, "Items/"},
        {E_ResourceType::weapon, "Items/"},
        {E_ResourceType::itemClass, "ClassIcons/"},
        {E_ResourceType::quest, "Quests/"},
        {static_cast<E_ResourceType>(8), ""},
    };
    for (const auto& [kind, folder] : cases) EXPECT_EQ(DBHandler::GetAssetLocation(kind), folder);
}

TEST(DBHandlerNameTest, IndexNamesArePaddedToTwoDigits) {
    // Two digits are a minimum, not a limit: 7 becomes "07" and 100 stays "100". Creature names
    // are the bare number, while the other kinds tested here put a prefix before it.
    const std::tuple<E_ResourceType, int, const char*> cases[] = {
        {E_ResourceType::location, 3, "location_03"},
        {E_ResourceType::location, 10, "location_10"},
        {E_ResourceType::enemy, 7, "07"},
        {E_ResourceType::enemy, 12, "12"},
        {E_ResourceType::enemy, 100, "100"},
        {E_ResourceType::locationIcon, 1, "Location_dot_01"},
        {E_ResourceType::dungeonLocation, 16, "map_16"},
        {E_ResourceType::dungeonLocation, 0, "map_00"},
    };
    for (const auto& [kind, index, name] : cases) EXPECT_EQ(DBHandler::GetNameToLoad(kind, index), name);
}

// Sprites come from the art catalogue; a small one replaces the shipped picks for these tests.
class DBHandlerSpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The stream is a temporary that ends with this statement, so the file is complete and
        // closed before the catalogue loads it.
        std::ofstream(dir / "test.json") << R"({
            "ClassIcons/sym_claw": {"icon": "claw-slashes"},
            "Creatures/12": {"icon": "rat"},
            "Creatures/07": {"icon": "rat"},
            "Locations/location_03": {"icon": "village"},
            "Items/twig": {"icon": "wood-stick"},
            "Quests/hero": {"icon": "swordman"}
        })";
        // Both stores are emptied first: the catalogue so that only the entries above exist, and
        // the resource cache so that a sprite loaded by an earlier test is not handed out again.
        engine::ArtCatalog::Clear();
        engine::Resources::ClearCache();
        engine::ArtCatalog::Load(dir.string());
    }
    // Gives a missing sprite a printable name, so a failed lookup shows up as a text mismatch
    // instead of a null access.
    static std::string PathOf(const engine::Sprite* sprite) { return sprite ? sprite->path() : "(none)"; }
    testsupport::Harness harness;
    testsupport::TempDir dir{"dbhandler-art"};
    DBHandler db;
};

TEST_F(DBHandlerSpriteTest, LoadsByFolderAndName) {
    // The name can be given as an item class, a text or an index. A text is used as it stands, so
    // "12" finds Creatures/12, while the index 7 is padded first and finds Creatures/07.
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

// Each scene builds its own lookup service over the same tables.
class DBHandlerLifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"Menu", "Game"}) {
            // The callback runs each time the scene is built and captures this fixture, so the
            // fixture must still exist whenever one of these scenes is loaded.
            engine::SceneManager::Register(name, name[0] == 'M' ? 1 : 2, [this](engine::Scene&) {
                auto* db = engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
                db->enemyDB = &creatures;
                built.push_back(db);
            });
        }
        creatures._enemies.resize(1);
    }
    EnemyCreatureDatabase creatures;
    // Handlers in the order they were built. Their scenes own them, so an entry dangles once its
    // scene or object is gone and may then no longer be dereferenced.
    std::vector<DBHandler*> built;
};

TEST_F(DBHandlerLifecycleTest, FirstOneRegistersAndASecondDestroysItsOwnObject) {
    testsupport::Harness harness(1, "Menu");
    ASSERT_EQ(built.size(), 1u);
    DBHandler* first = built[0];
    EXPECT_EQ(DBHandler::Instance, first);

    engine::GameObject* second = engine::GameObject::Create("Second");
    // Adding the component is enough to run the check for an existing instance: the slot still
    // holds the first handler straight afterwards. The surplus object itself is gone only after
    // the next frame, hence the Frame call before the search.
    second->AddComponent<DBHandler>();
    EXPECT_EQ(DBHandler::Instance, first);
    harness.Frame();
    EXPECT_EQ(harness.scene().Find("Second"), nullptr);
    EXPECT_NE(harness.scene().Find("DBHandler"), nullptr);
    EXPECT_EQ(DBHandler::Instance, first);
}

TEST_F(DBHandlerLifecycleTest, DoesNotSurviveASceneChange) {
    testsupport::Harness harness(1, "Menu");
    harness.LoadScene("Game");
    // Two builds mean that the game scene made its own handler. By now built[0] belongs to the
    // scene that was left, so only built[1] is used.
    ASSERT_EQ(built.size(), 2u);
    // The menu's handler went with its scene; the game scene's own one took the slot.
    EXPECT_EQ(DBHandler::Instance, built[1]);
    EXPECT_EQ(harness.scene().name(), "Game");
    EXPECT_EQ(DBHandler::Instance->GetEnemyCreature(0), &creatures._enemies[0]);
}

TEST_F(DBHandlerLifecycleTest, SlotIsFreedWhenItsObjectIsDestroyed) {
    testsupport::Harness harness(1, "Menu");
    // The frame lets the destruction take effect. The slot has to be null again by then, or the
    // next handler would be taken for a surplus one and destroy its own object.
    built[0]->gameObject()->Destroy();
    harness.Frame();
    EXPECT_EQ(DBHandler::Instance, nullptr);
    auto* next = engine::GameObject::Create("Next")->AddComponent<DBHandler>();
    EXPECT_EQ(DBHandler::Instance, next);
}

}  // namespace
}  // namespace game
