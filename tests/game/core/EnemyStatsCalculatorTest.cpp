/*
 * Checks the damage list and health that SetEnemyStats gives a creature, for fixed locations and
 * for the ones scaled to the weapon. Each case loads two counters into a TestProfile, fills a
 * creature with junk and compares what the call leaves in it. The junk matters: the call has to
 * replace the old values, not add to them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/EnemyStatsCalculator.h"
#include "game/core/TestProfile.h"

namespace game {
namespace {

struct StatsCase {
    const char* name;
    int locationID;
    int enemyIndex;
    bool locationDefeated;
    // Counts the battles before this one: 0, 1 and 2 still halve health, 3 no longer does.
    int enemiesEncountered;
    int weaponLevel;
    std::vector<int> dmg;
    int health;
};

class CreatureStats : public ::testing::TestWithParam<StatsCase> {};

TEST_P(CreatureStats, AreRatedAsDesigned) {
    const StatsCase& c = GetParam();
    test::TestProfile profile;
    profile.prefs.enemiesEncountered = c.enemiesEncountered;
    profile.prefs.weaponLevel = c.weaponLevel;
    EnemyCreature enemy;
    // Three entries on purpose: every expected list has two, so a call that only overwrote
    // elements would leave a third behind.
    enemy.dmg = {99, 99, 99};
    enemy.health = 12345;
    EnemyStatsCalculator::SetEnemyStats(enemy, 5, 10, c.locationID, c.enemyIndex, 3, c.locationDefeated);
    EXPECT_EQ(enemy.dmg, c.dmg);
    EXPECT_EQ(enemy.health, c.health);
}

// In locations 1 to 8 the figures follow a running rank, (location - 1) * 10 + index + 1, and the
// blows are the rank and its double. Location 4, index 0 has rank 31, hence {31, 62}. Scaled
// creatures take the base blow and its truncated half, 15 giving {7, 15}, and the health base plus
// 6, so 154 becomes 160 and 80 when halved.
INSTANTIATE_TEST_SUITE_P(Examples, CreatureStats,
                         ::testing::Values(StatsCase{"Loc1First", 1, 0, false, 3, 0, {1, 2}, 21},
                                           StatsCase{"Loc1Fifth", 1, 4, false, 3, 0, {5, 10}, 126},
                                           StatsCase{"Loc1Boss", 1, 9, false, 3, 0, {10, 20}, 258},
                                           StatsCase{"Loc4First", 4, 0, false, 3, 0, {31, 62}, 809},
                                           StatsCase{"Loc4Boss", 4, 9, false, 3, 0, {40, 80}, 1045},
                                           StatsCase{"Loc8Boss", 8, 9, false, 3, 0, {80, 160}, 2095},
                                           // The first three battles halve health, truncating.
                                           StatsCase{"Loc1FirstBattle0", 1, 0, false, 0, 0, {1, 2}, 10},
                                           StatsCase{"Loc1BossBattle2", 1, 9, false, 2, 0, {10, 20}, 129},
                                           // A beaten location rates everything as the last main boss.
                                           StatsCase{"BeatenLoc1", 1, 0, true, 3, 0, {80, 160}, 2095},
                                           StatsCase{"BeatenLoc5", 5, 3, true, 3, 0, {80, 160}, 2095},
                                           // Scaled creatures ignore the beaten flag and follow the weapon.
                                           StatsCase{"Loc9W0", 9, 0, false, 3, 0, {1, 2}, 20},
                                           StatsCase{"Loc10W0EarlyBeaten", 10, 9, true, 1, 0, {1, 2}, 10},
                                           StatsCase{"Loc10W10", 10, 4, false, 5, 10, {7, 15}, 160},
                                           StatsCase{"Loc9W10Early", 9, 4, true, 2, 10, {7, 15}, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
