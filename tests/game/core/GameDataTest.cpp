/*
 * Builds a GameData for one hand-made location and checks what its constructor picked: creature,
 * pictures, equipment, damage and board rules. The fixture fills small databases and publishes
 * them through DBHandler::Instance, which has to happen before a GameData is created. Random
 * choices come from engine::Random::ScriptInts, queued just before the call that draws them, in
 * the order of the draws. Most expectations follow from the position of a number in that script.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/core/DBHandler.h"
#include "game/core/GameData.h"
#include "game/core/TestProfile.h"

namespace game {
namespace {

// The null check comes first, so a sprite that was not set counts as no match. The size check
// keeps the subtraction from wrapping around when the path is shorter than the tail.
bool ends_with(const engine::Sprite* s, const std::string& tail) {
    return s != nullptr && s->path().size() >= tail.size() &&
           s->path().compare(s->path().size() - tail.size(), tail.size(), tail) == 0;
}

// A tiny content set: one location whose creatures are numbers 3..12, a few creatures more,
// one weapon (Claw) and one shield (Leaf) for every level.
class VisitData : public ::testing::Test {
  protected:
    test::TestProfile profile;
    ItemDatabase items;
    EnemyCreatureDatabase creatures;
    LocationDatabase locations;
    LocationInfo info;
    // Bound to the entry of location 3, since ids start at 1 and this array at 0. It must stay
    // declared after profile, which it refers into.
    LocationData& progress = profile.prefs.locationData[2];

    void SetUp() override {
        items._weapons.push_back(Item{"Claw blade", "", "sickle", "", 0, 200, E_ItemClass::Claw});
        items._shields.push_back(Item{"Leaf guard", "", "wood-club", "", 0, 200, E_ItemClass::Leaf});
        // Creature number n lands at index n - 1, so number 3 is _enemies[2].
        for (int n = 1; n <= 14; ++n)
            creatures._enemies.push_back(EnemyCreature{"c" + std::to_string(n), std::to_string(n), 0, {}});
        info.locationID = 3;
        info.possibleMonsters = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        info.possibleMonsterProbabilities = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
        // The handler gets plain pointers to fixture members, so Instance is cleared in TearDown
        // before those members go away.
        auto* db = engine::GameObject::Create("DB")->AddComponent<DBHandler>();
        DBHandler::Instance = db;
        db->itemDB = &items;
        db->enemyDB = &creatures;
        db->locationDB = &locations;
        profile.prefs.enemiesEncountered = 5;
    }
    void TearDown() override { DBHandler::Instance = nullptr; }
    // Carries the addresses of info and progress, so a test can edit either one after the visit
    // was built.
    Location Here() { return Location{&info, &progress}; }
};

TEST_F(VisitData, ANewVisitShowsTheLocationPictureAndRatesTheFirstCreature) {
    engine::Random::ScriptInts({0});  // the creature draw; no room picture on a new visit
    GameData visit(true, Here());
    EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0);
    EXPECT_TRUE(ends_with(visit.locationSprite, "location_03"));
    EXPECT_EQ(visit.dungeonLocationSprite, nullptr);
    EXPECT_FALSE(visit.isRewardFromAd);
    ASSERT_NE(visit.enemy, nullptr);
    EXPECT_EQ(visit.enemy, &creatures._enemies[2]);  // creature number 3
    EXPECT_TRUE(ends_with(visit.enemySprite, "3"));
    // Location 3, first creature: n = 30.
    EXPECT_EQ(visit.enemy->dmg, (std::vector<int>{21, 42}));
    EXPECT_TRUE(visit.boardModifications.empty());
}

TEST_F(VisitData, EquipmentComesWithPicturesAndClassIcons) {
    // Two draws here: 0 picks the creature, 1 the room picture that a visit built with false also
    // loads.
    engine::Random::ScriptInts({0, 1});
    GameData visit(false, Here());
    EXPECT_EQ(visit.weapon, &items._weapons[0]);
    EXPECT_EQ(visit.shield, &items._shields[0]);
    EXPECT_TRUE(ends_with(visit.weaponSprite, "sickle"));
    EXPECT_TRUE(ends_with(visit.shieldSprite, "wood-club"));
    EXPECT_TRUE(ends_with(visit.weaponClass, "sym_claw"));
    EXPECT_TRUE(ends_with(visit.shieldClass, "sym_leaf"));
}

TEST_F(VisitData, RoomPicturesRunFromOneToSixteen) {
    engine::Random::ScriptInts({0, 1});
    GameData visit(false, Here());
    EXPECT_TRUE(ends_with(visit.dungeonLocationSprite, "map_01"));
    engine::Random::ScriptInts({16});
    visit.LoadNewdungeonLocation();
    EXPECT_TRUE(ends_with(visit.dungeonLocationSprite, "map_16"));
    // The script is used up by now, so these 200 draws probe both ends of the range for a picture
    // just outside it.
    for (int i = 0; i < 200; ++i) {
        visit.LoadNewdungeonLocation();
        ASSERT_FALSE(ends_with(visit.dungeonLocationSprite, "map_00"));
        ASSERT_FALSE(ends_with(visit.dungeonLocationSprite, "map_17"));
    }
}

TEST_F(VisitData, BoardRulesOfTheHiddenLocations) {
    engine::Random::ScriptInts({0});
    GameData visit(true, Here());
    const std::pair<int, std::vector<E_BoardModification>> cases[] = {
        {10, {E_BoardModification::BlockingTiles}},
        {9, {E_BoardModification::UniversalTiles}},
        {8, {}},
        {1, {}},
    };
    for (const auto& [id, mods] : cases) {
        // The rules are looked up from the id at call time, so one visit serves all four cases.
        info.locationID = id;
        EXPECT_EQ(visit.GetBoardModificaitons(4), mods) << id;
    }
}

TEST_F(VisitData, TheNextCreatureOfABeatenLocationFightsLikeTheLastMainBoss) {
    // Every position has a win and the index stands at 10, one past the last position, which
    // switches the choice from weighted to uniform.
    progress.enemyDefeated = {3, 3, 3, 3, 3, 3, 3, 3, 3, 1};
    progress.maxEnemyDefeatedIndex = 10;
    engine::Random::ScriptInts({6});  // uniform over all ten
    GameData visit(true, Here());
    EXPECT_EQ(visit.enemy, &creatures._enemies[8]);  // position 6 holds number 9
    EXPECT_EQ(visit.enemy->dmg, (std::vector<int>{80, 160}));
    EXPECT_EQ(visit.enemy->health, 2095);
}

}  // namespace
}  // namespace game
