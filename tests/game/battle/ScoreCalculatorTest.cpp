/*
 * Checks the experience needed per level, the bonus for a battle and the way both feed into the
 * profile. CalculateScore reads level and experience from the profile, adds base score and bonus,
 * moves up as many levels as the sum pays for, and both returns the result and writes it back.
 * Tests that call it therefore need a TestProfile set up beforehand.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/battle/ScoreCalculator.h"
#include "game/core/TestProfile.h"

namespace game {
namespace {

// The threshold is 1000 times the square of the level, so level 3 needs 9000. Level 0 needs
// nothing, which matters for the level-up rows below.
TEST(ScoreCalculator, LevelThresholdsGrowWithTheSquare) {
    EXPECT_EQ(ScoreCalculator::NextLevelXP(0), 0);
    EXPECT_EQ(ScoreCalculator::NextLevelXP(1), 1000);
    EXPECT_EQ(ScoreCalculator::NextLevelXP(2), 4000);
    EXPECT_EQ(ScoreCalculator::NextLevelXP(3), 9000);
}

TEST(ScoreCalculator, BonusRewardsLongChainsAndFewAttacks) {
    struct Case {
        int longestChain, attacks, locationID, bonus;
    };
    const Case cases[] = {
        {6, 3, 2, 1680},             // 2 * (240 + 600)
        {6, 5, 2, 2 * (240 + 200)},  // five attacks still earn the quick-win part
        {6, 6, 2, 480},              // six or more: the longest chain alone
        {6, 20, 2, 480},
        {3, 1, 1, 2 * (60 + 500)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreCalculator::BonusScore(c.longestChain, c.attacks, c.locationID), c.bonus)
            << c.longestChain << "/" << c.attacks << "/" << c.locationID;
}

TEST(ScoreCalculator, RecordsBeforeAndAfterAndUpdatesTheProfile) {
    test::TestProfile profile;
    profile.prefs.level = 2;
    profile.prefs.xp = 500;
    // A chain of 6 with three attacks in location 2 earns the 1680 from the table above. The total
    // of 2480 stays below the 4000 for level 2, so this case covers a gain without a level-up.
    const GameResult gr = ScoreCalculator::CalculateScore(6, 77, 3, 2, 300);
    EXPECT_EQ(gr.levelBefore, 2);
    EXPECT_EQ(gr.xpBefore, 500);
    EXPECT_EQ(gr.xpRecievedBase, 300);
    EXPECT_EQ(gr.xpRecievedBonus, 1680);
    EXPECT_EQ(gr.xpToLevelUp, 4000);
    EXPECT_EQ(gr.levelNow, 2);
    EXPECT_EQ(gr.xpNow, 500 + 300 + 1680);
    EXPECT_FALSE(gr.playerWon);
    EXPECT_EQ(profile.prefs.level, 2);
    EXPECT_EQ(profile.prefs.xp, 2480);
}

TEST(ScoreCalculator, LevelsUp) {
    struct Case {
        const char* what;
        int level, xp, baseScore;
        int levelNow, xpNow;
    };
    // Bonus with chain 0, six attacks is 0, so baseScore is the whole gain.
    const Case cases[] = {
        {"exactly the threshold leaves 0", 1, 400, 600, 2, 0},
        {"one short stays", 1, 400, 599, 1, 999},
        {"several thresholds at once keep the remainder", 1, 0, 1000 + 4000 + 9000 + 7, 4, 7},
        {"level 0 moves to 1 before the 1000 applies", 0, 0, 999, 1, 999},
        {"level 0 with enough for level 2", 0, 0, 1000, 2, 0},
    };
    for (const Case& c : cases) {
        // A new profile for each row, because CalculateScore writes the new level and experience
        // back into it.
        test::TestProfile profile;
        profile.prefs.level = c.level;
        profile.prefs.xp = c.xp;
        const GameResult gr = ScoreCalculator::CalculateScore(0, 0, 6, 1, c.baseScore);
        EXPECT_EQ(gr.levelNow, c.levelNow) << c.what;
        EXPECT_EQ(gr.xpNow, c.xpNow) << c.what;
        EXPECT_EQ(profile.prefs.level, c.levelNow) << c.what;
        EXPECT_EQ(profile.prefs.xp, c.xpNow) << c.what;
        // The reported threshold belongs to the level held before the battle, even when several
        // levels are gained.
        EXPECT_EQ(gr.xpToLevelUp, ScoreCalculator::NextLevelXP(c.level)) << c.what;
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// An edited save can hold a level or experience near the integer limits; a win must still
// finish with a sane result instead of wrapping around or looping.
TEST(ScoreCalculator, ValuesNearTheIntegerLimitsDoNotWrap) {
    // 1000 * 1465 * 1465 is 2,146,225,000 and just fits into an int; 1466 would give
    // 2,149,156,000, so the result stops at the maximum.
    EXPECT_EQ(ScoreCalculator::NextLevelXP(1465), 1000 * 1465 * 1465);
    EXPECT_EQ(ScoreCalculator::NextLevelXP(1466), std::numeric_limits<int>::max());
    EXPECT_EQ(ScoreCalculator::NextLevelXP(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());

    test::TestProfile profile;
    profile.prefs.level = 5000;
    // The gain of 300 + 1680 would pass the int limit by 1970. The threshold for level 5000 is
    // itself held at the maximum, so exactly one level is expected, with no negative remainder.
    profile.prefs.xp = std::numeric_limits<int>::max() - 10;
    const GameResult gr = ScoreCalculator::CalculateScore(6, 0, 3, 2, 300);
    EXPECT_EQ(gr.levelNow, 5001);
    EXPECT_GE(gr.xpNow, 0);
    EXPECT_EQ(profile.prefs.level, 5001);
}

}  // namespace
}  // namespace game
