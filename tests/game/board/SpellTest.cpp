/*
 * Casts the four spells on prepared boards and checks what each one changes, spends and leaves
 * behind. A test lays out tiles, locks the board as the menu does, calls the spell and reads the
 * result, running frames where the spell finishes later. Stock and cast counters share one index:
 * 0 for healing, 1 for shuffling, 2 for summoning, 3 for annihilation. A spell has to give the
 * lock back even when it does nothing, or the board would stay closed to input.
 */
#include <array>

#include "game/board/BoardTestRig.h"

namespace boardtest {
namespace {

using game::E_BoardModification;

class SpellTest : public BoardRigTest {
  protected:
    void SetUp() override {
        BoardRigTest::SetUp();
        // Set before the battle starts. With blows of zero, the one-tile chains in these tests
        // cost no health.
        enemyDamage = {0, 0};
        StartBattle();
    }
    // As the action menu leaves it before a spell runs.
    void OpenMenu() { board->SetLocked(true); }
    // Counts the four normal colours by index: red, green, blue, yellow. Black and gold are left
    // out and have to be checked through possibleColors.
    std::array<int, 4> Counts() const {
        std::array<int, 4> c{};
        for (int i = 0; i < 4; ++i) c[static_cast<std::size_t>(i)] = board->GetCount(board->GetColor(i));
        return c;
    }
};

TEST_F(SpellTest, PotionHealsHalfAndIsSpent) {
    // Leaves 1 of 20 health. The potion adds half of the full 20, not half of what is missing, and
    // so reaches 11.
    player->TakeDamage(19, 1);
    const int stock = profile->actions[0];
    OpenMenu();
    board->HealPlayer();
    EXPECT_EQ(player->GetHealth(), 11);
    EXPECT_EQ(profile->actions[0], stock - 1);
    EXPECT_EQ(profile->spellsCast[0], 1);
    EXPECT_FALSE(board->locked);
}

TEST_F(SpellTest, SummonWithSixPooledTilesPlacesSix) {
    // Five empty cells on top and one below make six, the smallest number the spell accepts.
    SetBoard({".....", ".GGGG", "RRRRR", "GGGGG", "BBBBB"});
    ASSERT_EQ(board->turnedOffTiles.size(), 6u);
    const int stock = profile->actions[2];
    OpenMenu();
    board->SpawnTiles();
    // The count runs ahead of the board: 19 + 6 = 25 at once, while the tiles themselves arrive
    // later. A second cast in between can thus see that the room is already taken.
    EXPECT_EQ(board->numberOfVisibleTiles, 25) << "counted at once";
    EXPECT_EQ(board->TilesOnBoard(), 19) << "placed a second later";
    EXPECT_FALSE(board->locked);
    EXPECT_EQ(profile->actions[2], stock - 1);
    EXPECT_EQ(profile->spellsCast[2], 1);
    Advance(3.0f);
    EXPECT_EQ(board->TilesOnBoard(), 25);
    EXPECT_TRUE(board->turnedOffTiles.empty());
    ExpectConsistent();
}

TEST_F(SpellTest, SummonWithFivePooledTilesDoesNothing) {
    // One tile short of six, the spell places nothing instead of a part, and the stock is not
    // charged. The lock is released all the same.
    SetBoard({".....", "GGGGG", "RRRRR", "GGGGG", "BBBBB"});
    const int stock = profile->actions[2];
    OpenMenu();
    board->SpawnTiles();
    EXPECT_EQ(board->numberOfVisibleTiles, 20);
    EXPECT_EQ(profile->actions[2], stock);
    EXPECT_EQ(profile->spellsCast[2], 0);
    EXPECT_FALSE(board->locked);
    Advance(2.0f);
    EXPECT_EQ(board->TilesOnBoard(), 20);
}

TEST_F(SpellTest, TwoSummonsWithinASecondFillTheBoardAndStop) {
    SetBoard({".....", ".....", "..GGG", "RRRRR", "BBBBB"});
    ASSERT_EQ(board->turnedOffTiles.size(), 12u);
    OpenMenu();
    board->SpawnTiles();
    // Less than the second the first summon needs, so the next cast meets tiles that are counted
    // but not yet placed: 13 + 6 = 19, then 19 + 6 = 25.
    Advance(0.3f);
    OpenMenu();
    board->SpawnTiles();
    EXPECT_EQ(board->numberOfVisibleTiles, 25);
    OpenMenu();
    board->SpawnTiles();  // no room left for six more
    EXPECT_EQ(board->numberOfVisibleTiles, 25);
    EXPECT_EQ(profile->spellsCast[2], 2);
    // Waits for both conditions, since the last tile may be placed while the animation flag is
    // still set, and the board takes its next chain after that.
    ASSERT_TRUE(harness->RunUntil([&] { return board->TilesOnBoard() == 25 && !board->animRunning; }, 5));
    ExpectConsistent();
    // The board plays on.
    Chain({{0, 0}});
    EXPECT_EQ(board->numberOfVisibleTiles, 24);
    Advance(1.0f);
    EXPECT_EQ(board->TilesOnBoard(), 24);
}

TEST_F(SpellTest, SummonOnASmallBoardAfterALargeOneNeedsRoomNotJustPooledTiles) {
    // Ending the large battle first sends its 25 tiles to the pool, from which the small board
    // needs 16.
    board->GameEnded();
    StartBattle({E_BoardModification::FourByFour});
    Chain({{0, 0}});
    ASSERT_EQ(board->numberOfVisibleTiles, 15);
    ASSERT_GT(board->turnedOffTiles.size(), 5u) << "the pool keeps the large board's tiles";
    const int stock = profile->actions[2];
    OpenMenu();
    board->SpawnTiles();
    // The pool alone would allow the spell, but 15 + 6 = 21 tiles do not fit into 16 cells.
    EXPECT_EQ(profile->actions[2], stock) << "not spent: one cell free";
    EXPECT_EQ(board->numberOfVisibleTiles, 15);
    EXPECT_FALSE(board->locked);
    ASSERT_TRUE(harness->RunUntil([&] { return !board->animRunning; }, 5));
    Advance(1.0f);
    EXPECT_EQ(board->TilesOnBoard(), 15);
    ExpectConsistent();
}

TEST_F(SpellTest, AnnihilationTakesTheLeastFrequentColourLowerIndexOnATie) {
    // Colours 0..3 counted 3, 5, 3, 7.
    SetBoard({
        ".....",
        "..YYY",
        "YYYYG",
        "GGGGR",
        "RRBBB",
    });
    ASSERT_EQ(Counts(), (std::array<int, 4>{3, 5, 3, 7}));
    const int stock = profile->actions[3];
    OpenMenu();
    board->AnnihilateTiles();
    // Red and blue tie at three, and red has the lower index. Of 18 tiles 15 remain, and as with a
    // chain one fewer than removed comes back: 15 + 2 = 17.
    EXPECT_EQ(Counts()[0], 0);
    EXPECT_EQ(board->TilesOnBoard(), 15);
    EXPECT_EQ(board->numberOfVisibleTiles, 17);
    EXPECT_TRUE(
        harness->HasLogLine("Least color: " + game::ColorText(board->GetColor(0)) + " with 3 tiles."));
    EXPECT_EQ(profile->actions[3], stock - 1);
    EXPECT_EQ(profile->spellsCast[3], 1);
    EXPECT_FALSE(board->locked);
    EXPECT_EQ(board->damageTaken + board->score + board->numberOfAttacks, 0)
        << "hurts nobody, scores nothing";
    Advance(3.0f);
    EXPECT_EQ(board->TilesOnBoard(), 17) << "two refilled";
    ExpectConsistent();
}

TEST_F(SpellTest, AnnihilationOfASingleTileRefillsNothing) {
    // The single red tile is the rarest. One removed means zero to refill, and the animation flag
    // must not be left set for a refill that never comes.
    SetBoard({"GGGGG", "GGGGG", "BBBBB", "BBBBB", "YYYYR"});
    OpenMenu();
    board->AnnihilateTiles();
    EXPECT_EQ(board->numberOfVisibleTiles, 24);
    Advance(2.0f);
    EXPECT_EQ(board->TilesOnBoard(), 24);
    EXPECT_FALSE(board->animRunning);
}

TEST_F(SpellTest, AnnihilationDownToTwoTilesLosesTheBattle) {
    // Yellow has no tiles and is passed over, otherwise nothing would be removed. Red wins the tie
    // at one, and the two tiles left are too few to go on.
    SetBoard({".....", ".....", ".....", ".....", "RGB.."});
    OpenMenu();
    board->AnnihilateTiles();
    EXPECT_EQ(board->numberOfVisibleTiles, 2);
    EXPECT_TRUE(board->gameEnded);
    EXPECT_FALSE(enemy->IsDead());
    EXPECT_EQ(board->TilesOnBoard(), 0);
}

TEST_F(SpellTest, AnnihilationNeverCountsOrRemovesSpecialTiles) {
    // Black, gold and red each appear once. Red is taken as the rarest normal colour, and because
    // nothing refills after a single tile, the counts can be checked right away.
    SetBoard({"GGGGG", "GGGGG", "BBBBB", "BBKBB", "YYWYR"});
    OpenMenu();
    board->AnnihilateTiles();
    EXPECT_EQ(board->GetCount(board->possibleColors[0]), 1);
    EXPECT_EQ(board->GetCount(board->possibleColors[1]), 1);
    EXPECT_EQ(board->GetCount(board->GetColor(0)), 0);
}

TEST_F(SpellTest, AnnihilationWhileAChainIsHeldKeepsThePoolSound) {
    SetBoard({"RRGGG", "GGGGG", "BBBBB", "BBBBB", "YYYYR"});
    // Two of the three red tiles are in the held chain when the spell takes them.
    Press(0, 4);
    DragTo(1, 4);
    OpenMenu();
    board->AnnihilateTiles();
    EXPECT_EQ(board->GetCount(board->GetColor(0)), 0);
    EXPECT_EQ(board->TilesOnBoard(), 22);
    // The held tiles are already in the pool, so the release must not remove them a second time.
    // The total shows it: 25 - 3 + 2 = 24.
    Release();
    Advance(2.0f);
    ExpectConsistent();
    EXPECT_EQ(board->numberOfVisibleTiles, 24);
    EXPECT_EQ(board->TilesOnBoard(), 24);
}

TEST_F(SpellTest, ShuffleMovesColoursNotTilesAndHoldsTheLock) {
    SetBoard({"RRGGG", "GGGGK", "BBBBB", "BBYBB", "YYYWR"});
    const auto before = Counts();
    // Keeps the tile object itself, to show later that it has not left its cell while its colour
    // may have changed.
    const game::BoardTile* corner = board->TileAt(0, 0);
    const int stock = profile->actions[1];
    OpenMenu();
    board->ShuffleTiles();
    EXPECT_EQ(profile->actions[1], stock - 1);
    EXPECT_EQ(profile->spellsCast[1], 1);
    // The swaps take more than 100 frames, and the lock has to last until the final one so that no
    // chain starts on colours still changing.
    Frames(100);
    EXPECT_TRUE(board->locked) << "still swapping";
    ASSERT_TRUE(harness->RunUntil([&] { return !board->locked; }, 1));
    // Equal counts before and after show that colours are exchanged, not drawn anew. Black and
    // gold take part in the check below, each still present once.
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(board->GetCount(board->possibleColors[0]), 1);
    EXPECT_EQ(board->GetCount(board->possibleColors[1]), 1);
    EXPECT_EQ(board->TileAt(0, 0), corner);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const game::BoardTile* t = board->TileAt(x, y);
            // Black and gold have sprites of their own; a normal colour looks its symbol up. The
            // board is full and a shuffle removes nothing, so each cell has a tile here.
            const engine::Sprite* want = t->Color() == board->possibleColors[0] ? t->blackTile
                                         : t->Color() == board->possibleColors[1]
                                             ? t->goldTile
                                             : t->symbols.For(t->Color());
            ASSERT_NE(want, nullptr) << "every normal colour has its symbol";
            EXPECT_EQ(t->sr->sprite, want) << "the shuffle shows each tile's new colour's symbol";
        }
}

TEST_F(SpellTest, ShuffleOfASingleTileEnds) {
    // With one tile there is no partner to swap with, so a search for a different tile would never
    // finish. The lock must still come off within a second.
    SetBoard({".....", ".....", ".....", ".....", "R...."});
    OpenMenu();
    board->ShuffleTiles();
    ASSERT_TRUE(harness->RunUntil([&] { return !board->locked; }, 1));
}

}  // namespace
}  // namespace boardtest
