/*
 * Plays whole chains on a board driven by simulated mouse or finger input and checks what each one
 * does to both health bars, the score, the achievements and the tile count. A test sets up the
 * rig's fields such as enemyDamage, enemyHealth and profile, then calls StartBattle, then lays out
 * known colours with SetBoard, and only then presses and drags. Most tests go through Chain or the
 * Press, DragTo and Release steps, while the quick-tap tests queue raw pointer events so that
 * several land in one frame. ExpectConsistent and Advance come from the shared rig and check the
 * board before and after its refill has settled.
 */
#include <cmath>

#include "engine/core/Platform.h"
#include "game/board/BoardTestRig.h"
#include "game/core/DamageCalculator.h"
#include "platform/headless/HeadlessPlatform.h"

namespace boardtest {
namespace {

using game::GameBoardManager;

class ChainTest : public BoardRigTest {
  protected:
    int PlayerHealth() const { return player->GetHealth(); }
    int EnemyHealth() const { return enemy->health->curHealth; }
};

// The first string is the top row, y = 4, and the last is y = 0. The upper four rows hold one
// colour each, so a sideways chain of up to five tiles is legal there and a step up or down
// between them meets another colour. The bottom row has no two equal neighbours.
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
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < c.length; ++x) cells.push_back({x, 4});
    Chain(cells, c.finger);

    const int n = c.length;
    int playerLoss = 0, enemyLoss = 0, score = 0, attacks = 0;
    if (n <= 2) {
        // The list is read from its far end: one tile takes entry 2 - 1 = 1, a blow of 10, and two
        // tiles take entry 0, a blow of 5.
        playerLoss = enemyDamage[static_cast<std::size_t>(2 - n)];
    } else {
        enemyLoss = game::DamageCalculator::CalculateDmg(n);
        // Half of 5 is 2.5, which rounds up to 3. Chains of four or five cost the player nothing.
        if (n == 3) playerLoss = static_cast<int>(std::ceil(enemyDamage[0] * 0.5f));
        // Gives 39, 56 and 75 for three, four and five tiles. Shorter chains score nothing and do
        // not count as attacks.
        score = n * (n + 10);
        attacks = 1;
    }
    EXPECT_EQ(PlayerHealth(), 20 - playerLoss);
    EXPECT_EQ(EnemyHealth(), enemyHealth - enemyLoss);
    EXPECT_EQ(board->score, score);
    EXPECT_EQ(board->numberOfAttacks, attacks);
    // The half blow of a three-tile chain lowers the player's health but is not added to
    // damageTaken, so 0 is expected there despite the loss of 3.
    EXPECT_EQ(board->damageTaken, n <= 2 ? playerLoss : 0);
    EXPECT_EQ(board->longestchain, n);
    // This count drops by one per chain whatever its length, and does so at once. TilesOnBoard
    // instead drops by n and climbs back as the refill arrives: a chain of five leaves 20 tiles,
    // then 4 return to make 24.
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

// Entry 0 is 5, so the cost is 3. The heavier entry of 9 must play no part.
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
    // Goes right, down two rows and right again, each step to a side neighbour, so all six red
    // tiles join. The score is 6 * 16 = 96.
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
    // Both tiles are red, so it is the diagonal step alone that ends the chain. The tile entered
    // does not join: one tile leaves and the player takes the one-tile blow.
    Press(0, 4);
    DragTo(1, 3);
    EXPECT_TRUE(board->connectedList.empty());
    EXPECT_EQ(PlayerHealth(), 20 - enemyDamage[1]) << "a one-tile chain";
    EXPECT_EQ(board->TilesOnBoard(), 24);
    // Further tiles of the same press are ignored until a new press.
    DragTo(1, 4);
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
    // Stepping back does not shorten the chain. It strikes with all three tiles, before the
    // release.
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
    DragTo(1, 3);
    EXPECT_TRUE(board->connectedList.empty());
    EXPECT_EQ(PlayerHealth(), 20 - enemyDamage[0]);
    Release();
    // The release must not charge the two-tile blow a second time, since the chain was already
    // resolved by the drag.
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
    // The tile is red like the chain, but the black tile never became its last link, so the
    // distance is still measured from (0, 4): two columns, too far.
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
    // The press on the black tile starts nothing, and sliding on to a red tile does not start a
    // chain either.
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
    // Colour 0 is red. The gold tile has no colour of its own to impose, so the chain's colour is
    // settled by the red tile that follows.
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
    // Gold does not reset the colour to match: the chain stays red, so green ends it at two tiles.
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
    Chain({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {4, 3}, {3, 3}});
    // Must be checked before the eight-tile chain below, which is the one that sets the flag.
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

struct OneBlowCase {
    bool fourByFour;
    bool earned;
};
class OneBlowTest : public ChainTest, public ::testing::WithParamInterface<OneBlowCase> {};

TEST_P(OneBlowTest, KillWithTheFirstChainOnAFullLargeBoard) {
    // One point of health lets a three-tile chain kill.
    enemyHealth = 1;
    std::vector<game::E_BoardModification> mods;
    if (GetParam().fourByFour) mods.push_back(game::E_BoardModification::FourByFour);
    StartBattle(mods);
    if (GetParam().fourByFour)
        SetBoard({"RRRR", "GGGG", "BBBB", "YYYY"});
    else
        SetBoard(kStripes);
    // Row 3 is the green row of the large board but the top, red row of the small one, so the same
    // cells form a legal chain on both.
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
    // Four tiles are needed here, because a chain of three would cost the player 3 health and
    // spoil the full-health win.
    Chain({{0, 4}, {1, 4}, {2, 4}, {3, 4}});
    EXPECT_TRUE(board->gameEnded);
    EXPECT_TRUE(profile->achievements[28]);
}

TEST_F(ChainTest, PlayerDeathEndsTheBattle) {
    // A single tile draws the second entry, and 30 exceeds the player's 20 health.
    enemyDamage = {1, 30};
    StartBattle();
    SetBoard(kStripes);
    Chain({{2, 2}});
    EXPECT_TRUE(player->IsDead());
    EXPECT_TRUE(board->gameEnded);
    EXPECT_EQ(board->TilesOnBoard(), 0);
}

TEST_F(ChainTest, TheTwentyThirdChainLosesOnAFullBoard) {
    // Harmless blows keep the player alive through all the chains, so the battle can end only by
    // running out of tiles.
    enemyDamage = {0, 0};
    StartBattle();
    // One-tile chains bring no refill, so each takes one tile for good. 25 - 23 leaves 2 tiles,
    // and the battle is lost at that point but not at 3.
    for (int chain = 1; chain <= 23; ++chain) {
        ASSERT_FALSE(board->gameEnded) << "before chain " << chain;
        // Tap the lowest tile of the first column that has one.
        int x = 0;
        while (!board->TileAt(x, 0)) ++x;
        // The search for a column ends because at least three tiles remain before each chain, and
        // the wait below lets columns settle down to row 0 again.
        Chain({{x, 0}});
        Advance(1.5f);
        ExpectConsistent();
    }
    EXPECT_TRUE(board->gameEnded);
    EXPECT_FALSE(enemy->IsDead());
    EXPECT_EQ(board->numberOfVisibleTiles, 2);
    EXPECT_EQ(board->turnedOffTiles.size(), 25u);
}

TEST_F(ChainTest, LockedBoardIgnoresPressesAndDropsAHeldPress) {
    StartBattle();
    SetBoard(kStripes);
    Press(0, 4);
    DragTo(1, 4);
    ASSERT_TRUE(board->touchDown);
    // Locking drops the press but keeps the two linked tiles, which is why the release finds
    // nothing to resolve.
    board->SetLocked(true);
    EXPECT_FALSE(board->touchDown);
    Release();
    EXPECT_EQ(board->TilesOnBoard(), 25) << "no chain resolves while locked";
    board->SetLocked(false);
    // A new press on a tile that cannot extend the old chain resolves the old one.
    Chain({{4, 0}});
    // Only the two old tiles have gone: the tile at (4, 0) that triggered the strike stays. The
    // count is read before the one-tile refill arrives.
    EXPECT_EQ(board->TilesOnBoard(), 23);
    EXPECT_EQ(board->longestchain, 2);
}

// A quick tap whose press and release reach the game before one frame: both edges in one frame.
class QuickTapTest : public ChainTest, public ::testing::WithParamInterface<Finger> {
  protected:
    using K = engine::RawPointerEvent::Kind;
    // Queues one event without running a frame, so that calls made back to back reach the game
    // together. The mouse uses id 0 whatever fingerId says.
    void Send(K mouse, K touch, engine::Vec2 canvas, int fingerId = 0) {
        engine::RawPointerEvent e{GetParam() == Finger::Mouse ? mouse : touch};
        e.id = GetParam() == Finger::Mouse ? 0 : fingerId;
        e.screen = harness->platform().CanvasToScreen(canvas);
        harness->platform().Push(e);
    }
    void Down(engine::Vec2 canvas, int fingerId = 0) { Send(K::MouseDown, K::TouchDown, canvas, fingerId); }
    void Up(engine::Vec2 canvas, int fingerId = 0) { Send(K::MouseUp, K::TouchUp, canvas, fingerId); }
    // Needs a tile in the cell, so take the point before a chain removes it.
    engine::Vec2 CanvasOfCell(int x, int y) const {
        return harness->CanvasPointOf(board->TileAt(x, y)->gameObject());
    }
    // Above the tiles, where nothing takes a press.
    static constexpr engine::Vec2 kOffBoard{540, 1850};
};

TEST_P(QuickTapTest, TheOneTileChainResolvesAtOnce) {
    StartBattle();
    SetBoard(kStripes);
    Down(CanvasOfCell(2, 2));
    Up(CanvasOfCell(2, 2));
    Frames(1);
    // A finger's lift is read in the frame after the one it began in.
    if (GetParam() == Finger::Touch) Frames(1);
    EXPECT_TRUE(board->connectedList.empty());
    EXPECT_FALSE(board->touchDown);
    EXPECT_EQ(PlayerHealth(), 20 - enemyDamage[1]) << "the list's second entry";
    EXPECT_EQ(board->TilesOnBoard(), 24) << "the tile left at once";
    EXPECT_EQ(board->numberOfVisibleTiles, 24);
    Frames(2);
    EXPECT_EQ(PlayerHealth(), 20 - enemyDamage[1]) << "once";

    Advance(2.0f);
    // Taken once falling has finished, so that any later difference could come only from the tap
    // off the board.
    const std::vector<std::string> settled = Board();
    Down(kOffBoard);
    Frames(1);
    Up(kOffBoard);
    Frames(2);
    EXPECT_EQ(PlayerHealth(), 20 - enemyDamage[1]) << "a tap off the board changes nothing";
    EXPECT_EQ(board->numberOfVisibleTiles, 24);
    EXPECT_EQ(Board(), settled);
    ExpectConsistent();
}

// The press on a tile is held; in one frame it lets go and a new press lands on the tile beside it,
// of the same colour. Two one-tile chains, not one chain of two.
TEST_P(QuickTapTest, ALiftAndANewPressInOneFrameAreTwoChains) {
    // With the usual 10 per one-tile chain, two of them would use up all 20 health and end the
    // battle. Here 2 * 4 leaves 12.
    enemyDamage = {2, 4};  // two blows the player outlives
    StartBattle();
    SetBoard(kStripes);
    const engine::Vec2 first = CanvasOfCell(0, 4), second = CanvasOfCell(1, 4);
    Down(first);
    Frames(1);
    ASSERT_EQ(board->connectedList.size(), 1u);
    Up(first);
    Down(second);
    Frames(1);
    EXPECT_EQ(PlayerHealth(), 20 - enemyDamage[1]) << "the first chain resolved as the finger lifted";
    ASSERT_EQ(board->connectedList.size(), 1u);
    // The single linked tile is the one in column 1, so the new press began its own chain rather
    // than extending the old one.
    EXPECT_EQ(board->connectedList[0]->X(), 1);
    EXPECT_TRUE(board->touchDown) << "the new press is seen";
    Frames(1);
    Up(second);
    Frames(2);
    EXPECT_EQ(PlayerHealth(), 20 - 2 * enemyDamage[1]);
    EXPECT_EQ(board->longestchain, 1);
    EXPECT_EQ(board->numberOfVisibleTiles, 23);
    EXPECT_TRUE(board->connectedList.empty());
}

// The same, with the new press off the board: the held chain resolves in that frame, and the new
// press's release changes nothing.
TEST_P(QuickTapTest, ALiftAndAPressOffTheBoardInOneFrameResolveTheHeldChain) {
    StartBattle();
    SetBoard(kStripes);
    Down(CanvasOfCell(0, 4));
    Frames(1);
    Up(CanvasOfCell(0, 4));
    Down(kOffBoard);
    Frames(1);
    EXPECT_EQ(PlayerHealth(), 20 - enemyDamage[1]);
    EXPECT_TRUE(board->connectedList.empty());
    Frames(1);
    Up(kOffBoard);
    Frames(2);
    EXPECT_EQ(PlayerHealth(), 20 - enemyDamage[1]);
    EXPECT_EQ(board->numberOfVisibleTiles, 24);
}

INSTANTIATE_TEST_SUITE_P(Pointers, QuickTapTest, ::testing::Values(Finger::Mouse, Finger::Touch));

TEST_F(ChainTest, EndedBattleIgnoresInput) {
    StartBattle();
    SetBoard(kStripes);
    board->GameEnded();
    EXPECT_EQ(board->transform().localPosition, (engine::Vec3{-10, 0, 0}));
    // In a running battle this tap would cost the player the one-tile blow, so unchanged health
    // shows it was ignored.
    Chain({{0, 4}});
    EXPECT_EQ(PlayerHealth(), 20);
}

}  // namespace
}  // namespace boardtest
