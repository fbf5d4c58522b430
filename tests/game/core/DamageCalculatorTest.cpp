/*
 * Checks DamageCalculator against tables of expected figures. Each test sets weaponLevel on a
 * TestProfile and then calls the static calculators, which take no profile argument and follow
 * that level, so the profile has to be alive during the calls. The last test ties the health base
 * to the chain damage by a rule instead of a table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/DamageCalculator.h"
#include "game/core/TestProfile.h"

namespace game {
namespace {

struct ChainCase {
    int weaponLevel;
    // Index 0 is the figure for three tiles, so a chain of t is looked up at t - 3. Eight entries
    // are needed, or the loop up to 10 reads past the end.
    std::vector<int> damageForChainsOf3To10;
};

class ChainDamage : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainDamage, MatchesTheDesignedFigures) {
    test::TestProfile profile;
    profile.prefs.weaponLevel = GetParam().weaponLevel;
    for (int t = 3; t <= 10; ++t)
        EXPECT_EQ(DamageCalculator::CalculateDmg(t),
                  GetParam().damageForChainsOf3To10[static_cast<std::size_t>(t - 3)])
            << "chain of " << t;
}

INSTANTIATE_TEST_SUITE_P(WeaponLevels, ChainDamage,
                         ::testing::Values(ChainCase{0, {1, 2, 3, 4, 6, 7, 9, 11}},
                                           ChainCase{10, {11, 14, 18, 23, 29, 36, 45, 55}},
                                           ChainCase{50, {53, 62, 77, 96, 122, 152, 188, 229}}));

struct ScaledCase {
    int weaponLevel;
    int blow;    // -1: no figure given
    int health;  // -1: no figure given
};

TEST(ScaledCreature, BlowAndHealthBaseMatchTheDesignedFigures) {
    const ScaledCase cases[] = {{0, 2, 14}, {10, 15, 154}, {50, -1, 742}, {80, 101, -1}, {130, 162, -1}};
    for (const ScaledCase& c : cases) {
        test::TestProfile profile;
        profile.prefs.weaponLevel = c.weaponLevel;
        if (c.blow >= 0) {
            EXPECT_EQ(DamageCalculator::CalculateBaseEnemyDamage(), c.blow) << "w=" << c.weaponLevel;
        }
        if (c.health >= 0) {
            EXPECT_EQ(DamageCalculator::CalculateHealth(), c.health) << "w=" << c.weaponLevel;
        }
    }
}

// In the tables above, level 10 gives 14 * 11 = 154 and level 50 gives 14 * 53 = 742.
TEST(ScaledCreature, HealthBaseIsFourteenThreeTileChains) {
    test::TestProfile profile;
    for (int w : {0, 1, 7, 33, 129}) {
        profile.prefs.weaponLevel = w;
        EXPECT_EQ(DamageCalculator::CalculateHealth(), 14 * DamageCalculator::CalculateDmg(3)) << "w=" << w;
    }
}

}  // namespace
}  // namespace game
