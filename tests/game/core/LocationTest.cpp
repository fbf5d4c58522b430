/*
 * Covers the static rules of Location: which creature a visit meets, which locations can be seen
 * or entered, when one counts as defeated, and that choosing one saves the profile. The creature
 * tests pass tables straight to GetMonster and script its draw, so each result can be worked out
 * by hand. The other tests set flags and win counts in a TestProfile, which the rules read without
 * being handed it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/Location.h"
#include "game/core/SaveFile.h"
#include "game/core/TestProfile.h"

namespace game {
namespace {

// Creature numbers 11..20 at positions 0..9, so a returned table index i means position i - 10.
const std::vector<int> kMonsters{11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
const std::vector<int> kWeights{5, 4, 3, 2, 1, 6, 7, 8, 9, 10};

// The returned index is the creature number minus 1. Creature 14 comes back as 13, and 13 + 1 - 11
// gives position 3.
int position_of(int tableIndex) {
    return tableIndex + 1 - 11;
}

// One call of GetMonster: counts holds the wins per position, and maxEnemyDefeated is how far the
// current run has come.
struct MonsterCase {
    const char* name;
    std::vector<int> counts;
    int maxEnemyDefeated;
    int draw;      // scripted draw
    int position;  // expected
};

class CreatureChoice : public ::testing::TestWithParam<MonsterCase> {};

// The draw is used up by the weights from the highest candidate down. With weights 1, 2, 3 for
// positions 4, 3, 2, a draw of 2 passes position 4, leaves 1 and stops at position 3; a draw of 3
// leaves 0 after both and stops at position 2.
TEST_P(CreatureChoice, WalksTheCandidatesFromTheTop) {
    const MonsterCase& c = GetParam();
    test::TestProfile profile;
    engine::Random::ScriptInts({c.draw});
    EXPECT_EQ(position_of(Location::GetMonster(kMonsters, kWeights, c.maxEnemyDefeated, c.counts)),
              c.position);
    EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0) << "exactly one draw";
}

// In AfterBossUniform the draw is the position itself. A weighted walk would give 9 there, because
// a draw of 7 is below the weight 10 at the top.
INSTANTIATE_TEST_SUITE_P(Cases, CreatureChoice,
                         ::testing::Values(
                             // Fresh location: only position 0, still one draw from [0, w0).
                             MonsterCase{"Fresh", std::vector<int>(10, 0), 0, 4, 0},
                             // [2, 1, 0...]: m = 1, candidates 1 (w 4) then 0 (w 5); sum 9.
                             MonsterCase{"TwoCandidatesTop", {2, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 3, 1},
                             MonsterCase{"TwoCandidatesLower", {2, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 4, 0},
                             // [2, 2, 2, 2, 1, 0...]: m = 4, candidates 4 (w 1), 3 (w 2), 2 (w 3); sum 6.
                             MonsterCase{"ThreeCandidatesTop", {2, 2, 2, 2, 1, 0, 0, 0, 0, 0}, 0, 0, 4},
                             MonsterCase{"ThreeCandidatesMiddle", {2, 2, 2, 2, 1, 0, 0, 0, 0, 0}, 0, 2, 3},
                             MonsterCase{"ThreeCandidatesBottom", {2, 2, 2, 2, 1, 0, 0, 0, 0, 0}, 0, 3, 2},
                             MonsterCase{"ThreeCandidatesLastDraw", {2, 2, 2, 2, 1, 0, 0, 0, 0, 0}, 0, 5, 2},
                             // All beaten once: the run's frontier decides.
                             MonsterCase{"AllBeatenRunStart", std::vector<int>(10, 1), 0, 4, 0},
                             MonsterCase{"AllBeatenRunAt5", std::vector<int>(10, 3), 5, 0, 5},
                             // After the boss of the run: uniform over all ten.
                             MonsterCase{"AfterBossUniform", std::vector<int>(10, 1), 10, 7, 7},
                             MonsterCase{"AfterBossUniformBossIncluded", std::vector<int>(10, 1), 10, 9, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// A weight sum of 0 leaves no range to draw from, so nothing is scripted. The candidates of the
// first call are positions 4, 3 and 2, hence 2. These plain tests share the suite name safely,
// since the parameterised ones register as Cases/CreatureChoice.
TEST(CreatureChoice, ZeroWeightsTakeTheLowestCandidateWithoutDrawing) {
    test::TestProfile profile;
    const std::vector<int> zero(10, 0);
    const std::vector<int> counts{2, 2, 2, 2, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(position_of(Location::GetMonster(kMonsters, zero, 0, counts)), 2);
    EXPECT_EQ(position_of(Location::GetMonster(kMonsters, zero, 0, std::vector<int>(10, 0))), 0);
}

TEST(CreatureChoice, ZeroWeightOnTopIsNeverChosen) {
    test::TestProfile profile;
    const std::vector<int> weights{3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<int> counts{2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    // The sum is 3, so 0 to 2 is the whole range. Draw 0 is the telling one: comparing with "at
    // most" where "below" is needed would stop at position 1 with its weight of 0.
    for (int b = 0; b < 3; ++b) {
        engine::Random::ScriptInts({b});
        EXPECT_EQ(position_of(Location::GetMonster(kMonsters, weights, 0, counts)), 0);
    }
}

class LocationRules : public ::testing::Test {
  protected:
    test::TestProfile profile;
    // Sets only the unlocked flag; win counts stay as the profile made them.
    void Open(std::initializer_list<int> indices) {
        for (int i : indices) profile.prefs.locationData[static_cast<std::size_t>(i)].locationUnlocked = true;
    }
};

TEST_F(LocationRules, OnlyTheNewestMainLocationUntilTheLastMainBossFalls) {
    Open({0, 1, 2});
    // Indices 0 and 1 are open too, but the newest open one shuts them out, and 3 was never
    // opened.
    EXPECT_TRUE(Location::IsLocationUnlocked(2));
    EXPECT_FALSE(Location::IsLocationUnlocked(0));
    EXPECT_FALSE(Location::IsLocationUnlocked(1));
    EXPECT_FALSE(Location::IsLocationUnlocked(3));
}

TEST_F(LocationRules, EveryOpenMainLocationAfterTheLastMainBoss) {
    Open({0, 1, 2, 3, 4, 5, 6, 7});
    // Position 9 of index 7 is the last main boss. One win there lifts the newest-only rule.
    profile.prefs.locationData[7].enemyDefeated[9] = 1;
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(Location::IsLocationUnlocked(i)) << i;
    EXPECT_FALSE(Location::IsLocationUnlocked(-1));
    EXPECT_FALSE(Location::IsLocationUnlocked(10));
}

// Nothing is opened here, so entering 8 and 9 does not depend on their flag. Being visible does:
// the next test expects 8 to be hidden while its flag is off.
TEST_F(LocationRules, HiddenLocationsAreAlwaysEnterable) {
    EXPECT_TRUE(Location::IsLocationUnlocked(8));
    EXPECT_TRUE(Location::IsLocationUnlocked(9));
}

TEST_F(LocationRules, VisibleExactlyWhenOpenAndInRange) {
    Open({0, 9});
    EXPECT_TRUE(Location::IsLocationVisible(0));
    EXPECT_TRUE(Location::IsLocationVisible(9));
    EXPECT_FALSE(Location::IsLocationVisible(1));
    EXPECT_FALSE(Location::IsLocationVisible(8));
    EXPECT_FALSE(Location::IsLocationVisible(10));
    EXPECT_FALSE(Location::IsLocationVisible(-1));
}

// Positions run from 0 to 9, so 9 still means that the boss stands, and 10 means that all are
// beaten.
TEST_F(LocationRules, DefeatedOnlyAtTen) {
    EXPECT_TRUE(Location::IsLocationDefeated(10));
    EXPECT_FALSE(Location::IsLocationDefeated(9));
    EXPECT_FALSE(Location::IsLocationDefeated(0));
}

TEST_F(LocationRules, SetLocationSavesTheProfile) {
    profile.prefs.numOfRewards = 17;
    Location::SetLocation(Location{}, 3);
    PlayerData saved;
    // Reads the file directly and not the live profile, which would hold 17 even without a save.
    ASSERT_TRUE(SaveFile::Read(PlayerPreferences::SavePath(), saved).ok());
    EXPECT_EQ(saved.numOfRewards, 17);
}

}  // namespace
}  // namespace game
