/*
 * Plays chains on a board with a scripted finger and checks damage, score, tile counts,
 * achievements and how a battle ends. A test first sets enemyHealth, enemyDamage or modifications,
 * then calls StartBattle, then may lay out known tiles with SetBoard, since each step builds on
 * the one before. Press, DragTo and Release drive a chain step by step where the moment of
 * resolution matters; Chain makes the whole gesture where just the outcome does. Results are read
 * back from the board, both fighters and the profile, and ExpectConsistent checks the board's own
 * state after the moves.
 */
#include <cmath>

#include "game/battle/DamageCalculator.h"
#include "game/board/BoardTestRig.h"

namespace boardtest {
namespace {

using game::GameBoardManager;

class ChainTest : public BoardRigTest {
  protected:
    int PlayerHealth() const { return player->GetHealth(); }
    int EnemyHealth() const { return enemy->health->curHealth; }
};

// The first string is the top row, y = 4, and the last is y = 0. Each of the upper four rows holds
// a single colour, so a horizontal drag always extends a chain and a vertical step always meets
// another colour.
const std::vector<std::string> kStripes = {
    "RRRRR", "GGGGG", "BBBBB", "YYYYY", "GBYRG",
};

struct ChainCase {
    int length;
    Finger finger;
};

class ChainLengthTest : public ChainTest, public ::testing::WithParamInterface<ChainCase> {};

// A chain along the top row, judged against the creature's two-entry list (5, 10).
TEST_P(ChainLengthTest, DamageScoreAndTilesFollowTheList) {
    const ChainCase c = GetParam();
    StartBattle();
    SetBoard(kStripes);
    // The cells run left to right from (0, 4), so a length of 3 drags over x = 0, 1, 2.
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < c.length; ++x) cells.push_back({x, 4});
    Chain(cells, c.finger);

    const int n = c.length;
    int playerLoss = 0, enemyLoss = 0, score = 0, attacks = 0;
    // Short chains draw the list from its far end: one tile reads entry 1 and costs 10, two tiles
    // read entry 0 and cost 5. Neither hurts the creature, scores or counts as an attack.
    if (n <= 2) {
        playerLoss = enemyDamage[static_cast<std::size_t>(2 - n)];
    } else {
        enemyLoss = game::DamageCalculator::CalculateDmg(n);
        // Exactly three tiles strike and are struck: ceil(5 * 0.5) = 3. Four or more cost nothing.
        if (n == 3) playerLoss = static_cast<int>(std::ceil(enemyDamage[0] * 0.5f));
        // Three tiles score 3 * 13 = 39, five score 5 * 15 = 75.
        score = n * (n + 10);
        attacks = 1;
    }
    EXPECT_EQ(PlayerHealth(), 20 - playerLoss);
    EXPECT_EQ(EnemyHealth(), enemyHealth - enemyLoss);
    EXPECT_EQ(board->score, score);
    EXPECT_EQ(board->numberOfAttacks, attacks);
    EXPECT_EQ(board->damageTaken, n <= 2 ? playerLoss : 0);
    EXPECT_EQ(board->longestchain, n);
    // The visible count already includes the refill still to come, so it reads 24 for any length:
    // 25 - n + (n - 1). The tiles really on the board catch up after the wait below.
    EXPECT_EQ(board->numberOfVisibleTiles, 24);
    EXPECT_EQ(board->TilesOnBoard(), 25 - n) << "removed at once";
    EXPECT_TRUE(board->connectedList.empty());
    ExpectConsistent();

    Advance(3.0f);
    EXPECT_EQ(board->TilesOnBoard(), 24) << "n - 1 tiles refilled";
    EXPECT_FALSE(board->animRunning);
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Lengths, ChainLengthTest,
                         ::testing::Values(ChainCase{1, Finger::Mouse}, ChainCase{2, Finger::Touch},
                                           ChainCase{3, Finger::Mouse}, ChainCase{4, Finger::Touch},
                                           ChainCase{5, Finger::Mouse}, ChainCase{3, Finger::Touch}));

// 5 * 0.5 = 2.5 becomes 3. The second entry is 9 here, so a blow drawn from the wrong end of the
// list would cost 5 instead.
TEST_F(ChainTest, ThreeTileChainCostsHalfTheFirstBlowRoundedUp) {
    enemyDamage = {5, 9};
    StartBattle();
    SetBoard(kStripes);
    Chain({{0, 3}, {1, 3}, {2, 3}});
    EXPECT_EQ(PlayerHealth(), 20 - 3);
}

TEST_F(ChainTest, ChainAlongAColumnTurnAndBack) {
    StartBattle();
    SetBoard({
        "RRGGB",
        "GRGGB",
        "GRRRB",
        "YYYYB",
        "GBYRG",
    });
    // The path turns twice, and each step goes to a direct neighbour of the tile before it: right,
    // down twice, right twice. Six tiles score 6 * (6 + 10) = 96.
    Chain({{0, 4}, {1, 4}, {1, 3}, {1, 2}, {2, 2}, {3, 2}});
    EXPECT_EQ(board->longestchain, 6);
    EXPECT_EQ(board->score, 6 * 16);
}

TEST_F(ChainTest, DiagonalEntryResolvesTheChainAtOnce) {
    StartBattle();
    SetBoard({
        "RGGGG",
        "GRGGG",
        "BBBBB",
        "YYYYY",
        "GBYRG",
    });
    Press(0, 4);
    // Both tiles are red, so the colour would fit; it is the diagonal step that ends the chain.
    // The entered tile stays on the board, which leaves 24.
    DragTo(1, 3);
    EXPECT_TRUE(board->connectedList.empty());
    EXPECT_EQ(PlayerHealth(), 20 - enemyDamage[1]) << "a one-tile chain";
    EXPECT_EQ(board->TilesOnBoard(), 24);
    // Further tiles of the same press are ignored until a new press.
    DragTo(1, 4);
    // The chain has already been paid for, so lifting the finger must not resolve anything again.
    // A second one-tile blow would take the player from 10 to 0.
    Release();
    EXPECT_EQ(PlayerHealth(), 20 - enemyDamage[1]);
    ExpectConsistent();
}

TEST_F(ChainTest, EnteringATileOfTheChainAgainResolvesIt) {
    StartBattle();
    SetBoard(kStripes);
    Press(0, 4);
    DragTo(1, 4);
    DragTo(2, 4);
    // Going back does not shorten the chain. All three tiles count, so the creature takes the
    // three-tile blow.
    DragTo(1, 4);
    EXPECT_TRUE(board->connectedList.empty());
    EXPECT_EQ(EnemyHealth(), enemyHealth - game::DamageCalculator::CalculateDmg(3));
    Release();
}

TEST_F(ChainTest, OtherColourResolvesTheChainAtOnce) {
    StartBattle();
    SetBoard(kStripes);
    Press(0, 4);
    DragTo(1, 4);
    // The green tile at (1, 3) lies directly below the chain's last tile, so colour alone ends the
    // chain. Two red tiles draw entry 0.
    DragTo(1, 3);
    EXPECT_TRUE(board->connectedList.empty());
    EXPECT_EQ(PlayerHealth(), 20 - enemyDamage[0]);
    Release();
    EXPECT_EQ(PlayerHealth(), 20 - enemyDamage[0]);
}

TEST_F(ChainTest, BlockingTileNeitherJoinsNorResolves) {
    StartBattle();
    SetBoard({
        "RKRGG",
        "RGGGG",
        "BBBBB",
        "YYYYY",
        "GBYRG",
    });
    Press(0, 4);
    // The black tile is a neighbour, yet it leaves the chain held at one tile, unlike a tile of
    // another colour, which would resolve it.
    DragTo(1, 4);
    EXPECT_EQ(board->connectedList.size(), 1u);
    DragTo(0, 3);  // adjacent to the chain's last tile, not to the black one
    EXPECT_EQ(board->connectedList.size(), 2u);
    Release();
    EXPECT_EQ(board->longestchain, 2);
    ExpectConsistent();
}

TEST_F(ChainTest, BlockingTileDoesNotBridgeAGap) {
    StartBattle();
    SetBoard({
        "RKRGG",
        "GGGGG",
        "BBBBB",
        "YYYYY",
        "GBYRG",
    });
    Press(0, 4);
    DragTo(1, 4);
    // The red tile matches in colour but lies two cells from the last tile of the chain, so it
    // resolves the one-tile chain instead of joining it.
    DragTo(2, 4);  // not adjacent to (0, 4)
    EXPECT_TRUE(board->connectedList.empty());
    EXPECT_EQ(board->longestchain, 1);
    Release();
}

TEST_F(ChainTest, BlockingTileCannotStartAChain) {
    StartBattle();
    SetBoard({
        "KRRGG",
        "GGGGG",
        "BBBBB",
        "YYYYY",
        "GBYRG",
    });
    // Pressing the black tile starts nothing, and sliding on to a red one in the same press does
    // not start a chain there either.
    Chain({{0, 4}, {1, 4}});
    EXPECT_EQ(board->longestchain, 0);
    EXPECT_EQ(board->TilesOnBoard(), 25);
}

TEST_F(ChainTest, GoldStartTakesTheSecondTilesColour) {
    StartBattle();
    SetBoard({
        "WRRGG",
        "GGGGG",
        "BBBBB",
        "YYYYY",
        "GBYRG",
    });
    Chain({{0, 4}, {1, 4}, {2, 4}});
    EXPECT_EQ(board->longestchain, 3);
    // Gold has no link colour of its own to impose: the chain takes red from the second tile,
    // which lets the third red tile join.
    EXPECT_EQ(board->linkColor, board->GetColor(0));
}

TEST_F(ChainTest, GoldInsideAChainKeepsTheChainColour) {
    StartBattle();
    SetBoard({
        "RWGGG",
        "GGGGG",
        "BBBBB",
        "YYYYY",
        "GBYRG",
    });
    Press(0, 4);
    DragTo(1, 4);
    EXPECT_EQ(board->connectedList.size(), 2u);
    // If gold reset the link colour, green could join here and the chain would reach three. It
    // resolves with two.
    DragTo(2, 4);  // green after a gold tile in a red chain
    EXPECT_TRUE(board->connectedList.empty());
    EXPECT_EQ(board->longestchain, 2);
    Release();
}

TEST_F(ChainTest, LongChainsReachTheAchievementsFirst) {
    StartBattle();
    SetBoard({
        "RRRRR",
        "GGGRR",
        "BBBBB",
        "YYYYY",
        "GBYRG",
    });
    // Seven red tiles, along the top row and back under its right end, stay one short of the
    // achievement. The second battle adds an eighth at (2, 3); the same profile serves both, so
    // the flag has to be still unset in between.
    Chain({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {4, 3}, {3, 3}});
    EXPECT_FALSE(profile->achievements[42]) << "seven tiles";
    StartBattle();
    SetBoard({
        "RRRRR",
        "GGRRR",
        "BBBBB",
        "YYYYY",
        "GBYRG",
    });
    Chain({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {4, 3}, {3, 3}, {2, 3}});
    EXPECT_TRUE(profile->achievements[42]);
}

// A case pairs the board size with whether achievement 29 is expected. The small board wins in the
// same way but does not earn it.
struct OneBlowCase {
    bool fourByFour;
    bool earned;
};
class OneBlowTest : public ChainTest, public ::testing::WithParamInterface<OneBlowCase> {};

TEST_P(OneBlowTest, KillWithTheFirstChainOnAFullLargeBoard) {
    // One point of health lets the three-tile chain kill; a shorter one would not hit the creature
    // at all.
    enemyHealth = 1;
    std::vector<game::E_BoardModification> mods;
    if (GetParam().fourByFour) mods.push_back(game::E_BoardModification::FourByFour);
    StartBattle(mods);
    if (GetParam().fourByFour)
        SetBoard({"RRRR", "GGGG", "BBBB", "YYYY"});
    else
        SetBoard(kStripes);
    // Row 3 is the top row of the small board and the second from the top of the large one. Both
    // hold one colour there, so the same cells work for either size.
    Chain({{0, 3}, {1, 3}, {2, 3}});
    EXPECT_TRUE(board->gameEnded);
    EXPECT_EQ(profile->achievements[29], GetParam().earned);
    EXPECT_EQ(board->TilesOnBoard(), 0) << "every tile goes to the pool";
    EXPECT_EQ(board->turnedOffTiles.size(), GetParam().fourByFour ? 16u : 25u);
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Sizes, OneBlowTest,
                         ::testing::Values(OneBlowCase{false, true}, OneBlowCase{true, false}));

TEST_F(ChainTest, WinWithFullHealthEarnsItsAchievement) {
    enemyHealth = 1;
    StartBattle();
    SetBoard(kStripes);
    // Four tiles are used because a chain of three would cost the player half a blow and spoil
    // full health.
    Chain({{0, 4}, {1, 4}, {2, 4}, {3, 4}});
    EXPECT_TRUE(board->gameEnded);
    EXPECT_TRUE(profile->achievements[28]);
}

TEST_F(ChainTest, PlayerDeathEndsTheBattle) {
    // One tile draws the last entry, and 30 is more than the player's 20 health.
    enemyDamage = {1, 30};
    StartBattle();
    SetBoard(kStripes);
    Chain({{2, 2}});
    EXPECT_TRUE(player->IsDead());
    EXPECT_TRUE(board->gameEnded);
    EXPECT_EQ(board->TilesOnBoard(), 0);
}

TEST_F(ChainTest, TheTwentyThirdChainLosesOnAFullBoard) {
    // Blows of zero keep the player alive through 23 one-tile chains, so running out of tiles is
    // what ends the battle.
    enemyDamage = {0, 0};
    StartBattle();
    // A one-tile chain refills nothing, so each pass lowers the count by one: 25 - 23 = 2, where
    // the battle is lost. Until then tiles remain, and settled columns have one in row 0, so the
    // column search ends.
    for (int chain = 1; chain <= 23; ++chain) {
        ASSERT_FALSE(board->gameEnded) << "before chain " << chain;
        // Tap the lowest tile of the first column that has one.
        int x = 0;
        while (!board->TileAt(x, 0)) ++x;
        Chain({{x, 0}});
        Advance(1.5f);
        ExpectConsistent();
    }
    EXPECT_TRUE(board->gameEnded);
    EXPECT_FALSE(enemy->IsDead());
    // The count keeps the two tiles left at the moment of defeat, although the end of the battle
    // has sent those to the pool as well.
    EXPECT_EQ(board->numberOfVisibleTiles, 2);
    EXPECT_EQ(board->turnedOffTiles.size(), 25u);
}

TEST_F(ChainTest, LockedBoardIgnoresPressesAndDropsAHeldPress) {
    StartBattle();
    SetBoard(kStripes);
    Press(0, 4);
    DragTo(1, 4);
    ASSERT_TRUE(board->touchDown);
    // Locking clears the press but keeps the two linked tiles, which is why the release does
    // nothing and the chain can still resolve later.
    board->SetLocked(true);
    EXPECT_FALSE(board->touchDown);
    Release();
    EXPECT_EQ(board->TilesOnBoard(), 25) << "no chain resolves while locked";
    board->SetLocked(false);
    // A new press on a tile that cannot extend the old chain resolves the old one.
    Chain({{4, 0}});
    // The two old red tiles go, 25 - 2 = 23. The pressed tile at (4, 0) stays, so this press
    // serves to resolve the old chain and starts none of its own.
    EXPECT_EQ(board->TilesOnBoard(), 23);
    EXPECT_EQ(board->longestchain, 2);
}

TEST_F(ChainTest, EndedBattleIgnoresInput) {
    StartBattle();
    SetBoard(kStripes);
    board->GameEnded();
    // Ending the battle moves the board aside to x = -10. The tap that follows would cost health
    // on a running board.
    EXPECT_EQ(board->transform().localPosition, (engine::Vec3{-10, 0, 0}));
    Chain({{0, 4}});
    EXPECT_EQ(PlayerHealth(), 20);
}

}  // namespace
}  // namespace boardtest
