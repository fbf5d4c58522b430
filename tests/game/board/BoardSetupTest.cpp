/*
 * Drives the board component through set-up, chains and refills, and checks its size and geometry,
 * the colours it draws, its special tiles, the reuse of tile objects and the pictures it asks for
 * in advance. Many tests start a battle, lay down a known pattern, play a chain and let time pass.
 * Refills run as timed sequences, so their results can be read only after Advance or RunUntil.
 * Where the outcome must be exact, the random draws are scripted in the order the board takes
 * them. Tile objects outlive a battle: they wait in turnedOffTiles and are used again by the next
 * one.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/Sprite.h"
#include "game/board/BoardTestRig.h"
#include "platform/headless/HeadlessPlatform.h"

namespace boardtest {
namespace {

using game::BoardTile;
using game::E_BoardModification;
using game::GameBoardManager;

class BoardSetupTest : public BoardRigTest {
  protected:
    int CountColor(engine::Color c) const { return board->GetCount(c); }
    // Counts the direct children that carry a BoardTile, whether they are on the board or not. A
    // total above 25 therefore means that new tiles were made instead of old ones being reused.
    int TileObjects() const {
        int n = 0;
        for (int i = 0; i < board->gameObject()->childCount(); ++i)
            n += board->gameObject()->child(i)->GetComponent<BoardTile>() != nullptr;
        return n;
    }
};

struct SizeCase {
    std::vector<E_BoardModification> mods;
    int size;
    std::vector<float> centres;
    float border;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base next
// to the one the fixture already has.
class BoardSizeTest : public BoardSetupTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BoardSizeTest, GridTileCentresAndBorders) {
    const SizeCase c = GetParam();
    StartBattle(c.mods);
    // Stops the test on a wrong size, since the loops below would otherwise ask for cells the
    // board does not have.
    ASSERT_EQ(GameBoardManager::BOARD_SIZE, c.size);
    // The tile class keeps its own copy of the size, and the two must change together when a
    // battle starts.
    EXPECT_EQ(BoardTile::BOARD_SIZE, c.size);
    EXPECT_EQ(BoardTile::isBoardEvenTiles, c.size % 2 == 0);
    EXPECT_EQ(board->TilesOnBoard(), c.size * c.size);
    EXPECT_EQ(board->numberOfVisibleTiles, c.size * c.size);
    for (int i = 0; i < c.size; ++i)
        EXPECT_NEAR(BoardTile::CellCentre(i), c.centres[static_cast<std::size_t>(i)], 1e-5f);
    EXPECT_NEAR(board->bottomBorder->transform().localPosition.y, -c.border, 1e-5f);
    EXPECT_NEAR(board->leftBorder->transform().localPosition.x, -c.border, 1e-5f);
    EXPECT_NEAR(board->rightBorder->transform().localPosition.x, c.border, 1e-5f);
    EXPECT_NEAR(board->topBorder->transform().localPosition.y, c.border, 1e-5f);
    EXPECT_EQ(board->transform().localPosition, (engine::Vec3{0, -0.17f, 0}));
    EXPECT_TRUE(board->dirtyTiles->activeSelf());
    // The backdrop is made for five tiles, so a board of four scales it to 0.8.
    EXPECT_NEAR(board->dirtyTiles->transform().localScale.x, c.size / 5.f, 1e-6f)
        << "the backdrop fits the board";
    ExpectConsistent();
    // Resting on the bottom wall, every picture stays on its cell.
    Advance(1.0f);
    // The tolerance is wider than for the exact centres above because the tiles have been at rest
    // on each other for a second of simulated time.
    for (int x = 0; x < c.size; ++x)
        for (int y = 0; y < c.size; ++y)
            EXPECT_NEAR(board->TileAt(x, y)->transform().localPosition.y, BoardTile::CellCentre(y), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BoardSizeTest,
    ::testing::Values(SizeCase{{}, 5, {-1.76f, -0.88f, 0, 0.88f, 1.76f}, 2.7f},
                      SizeCase{{E_BoardModification::FourByFour}, 4, {-1.32f, -0.44f, 0.44f, 1.32f}, 2.26f}));

struct ColourCase {
    std::vector<E_BoardModification> mods;
    int colours;
};

class ColourCountTest : public BoardSetupTest, public ::testing::WithParamInterface<ColourCase> {};

// The loops run over 5 by 5 cells, so a case with FourByFour can't be added to this suite as it
// stands.
TEST_P(ColourCountTest, FillUsesOnlyTheNormalColoursInPlay) {
    StartBattle(GetParam().mods);
    EXPECT_EQ(board->NormalColorCount(), GetParam().colours);
    std::set<int> used;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const engine::Color c = board->TileAt(x, y)->Color();
            int index = -1;
            // index stays -1 when the tile has none of the colours in play.
            for (int i = 0; i < GetParam().colours; ++i)
                if (board->GetColor(i) == c) index = i;
            EXPECT_GE(index, 0) << "tile " << x << "," << y << " has a colour out of play";
            used.insert(index);
        }
    EXPECT_EQ(CountColor(board->possibleColors[0]), 0) << "no blocking tile";
    EXPECT_EQ(CountColor(board->possibleColors[1]), 0) << "no universal tile";
    // The draws are random, so not every colour has to turn up in 25 tiles; two different ones are
    // enough, or one where only one is in play.
    EXPECT_GE(static_cast<int>(used.size()), std::min(2, GetParam().colours));
}

// The count starts at 4, and each entry adds or takes one, so repeated entries add up: two "more"
// give 6. Five "less" would give -1 and are held at 1.
INSTANTIATE_TEST_SUITE_P(
    Modifications, ColourCountTest,
    ::testing::Values(ColourCase{{}, 4}, ColourCase{{E_BoardModification::OneColorLess}, 3},
                      ColourCase{{E_BoardModification::OneColorMore, E_BoardModification::OneColorMore}, 6},
                      ColourCase{{E_BoardModification::OneColorLess, E_BoardModification::OneColorMore}, 4},
                      // More "less" entries than colours still leave one colour to draw.
                      ColourCase{{E_BoardModification::OneColorLess, E_BoardModification::OneColorLess,
                                  E_BoardModification::OneColorLess, E_BoardModification::OneColorLess,
                                  E_BoardModification::OneColorLess},
                                 1}));

TEST_F(BoardSetupTest, BlockingTileIsPlacedOnceAtTheDrawnCell) {
    // Without enemy damage the player survives the repeated turns below.
    enemyDamage = {0, 0};
    // 25 colours, then the column and the row of the black tile.
    harness->ScriptInts({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 4});
    StartBattle({E_BoardModification::BlockingTiles});
    // With none left, the set-up has taken all 27 numbers, including the column and row of the
    // black tile.
    EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0);
    EXPECT_EQ(CountColor(board->possibleColors[0]), 1);
    EXPECT_EQ(board->TileAt(2, 4)->Color(), board->possibleColors[0]);
    EXPECT_EQ(board->TileAt(2, 4)->sr->sprite, board->TileAt(2, 4)->blackTile);
    EXPECT_TRUE(harness->HasLogLine("Tile 2 4 is black"));
    // Refills never bring another.
    for (int i = 0; i < 6; ++i) {
        // Alternates between the bottom two cells of columns 0 and 4, which keeps the chains away
        // from the black tile in column 2.
        Chain({{i % 2 == 0 ? 0 : 4, 0}, {i % 2 == 0 ? 0 : 4, 1}});
        // Two seconds are longer than the refill's wait of one second, so new tiles have arrived
        // before the next chain.
        Advance(2.0f);
    }
    ASSERT_FALSE(board->gameEnded);
    EXPECT_EQ(CountColor(board->possibleColors[0]), 1);
}

TEST_F(BoardSetupTest, AtMostOneUniversalTileIsSpawnedPerBattle) {
    enemyDamage = {0, 0};
    StartBattle({E_BoardModification::UniversalTiles});
    EXPECT_EQ(CountColor(board->possibleColors[1]), 0) << "never in the initial fill";
    SetBoard({
        "RRRGG",
        "GGGRR",
        "RRRGG",
        "GGGRR",
        "RRRGG",
    });
    // First refill of two: line 0, the 10 % draw hits (gold); line 1, a normal colour
    // (no second 10 % draw once a gold tile was spawned).
    harness->ScriptInts({0, 0, 1, 3});
    Chain({{0, 4}, {1, 4}, {2, 4}});
    Advance(2.0f);
    EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0);
    EXPECT_EQ(CountColor(board->possibleColors[1]), 1);
    EXPECT_EQ(board->boardModificationUniversalTilesCount, 1);
    // Eight more rounds with unscripted draws give a second gold tile many chances to appear if
    // the limit did not hold.
    for (int i = 0; i < 8; ++i) {
        Chain({{4, i % 5}});
        Advance(1.0f);
        Chain({{3, 0}, {3, 1}});
        Advance(2.0f);
    }
    ASSERT_FALSE(board->gameEnded);
    // The gold tile may itself have been used up in a chain, so 0 is allowed here. The counter
    // below still says 1, because it counts tiles spawned and not tiles present; that is what
    // keeps a replacement from coming.
    EXPECT_LE(CountColor(board->possibleColors[1]), 1);
    EXPECT_EQ(board->boardModificationUniversalTilesCount, 1);
}

TEST_F(BoardSetupTest, RespawnedUniversalTileShowsTheGoldPicture) {
    StartBattle({E_BoardModification::UniversalTiles});
    SetBoard({
        "RRGGG",
        "GGGRR",
        "RRRGG",
        "GGGRR",
        "RRRGG",
    });
    harness->ScriptInts({0, 0});
    Chain({{0, 4}, {1, 4}});
    Advance(2.0f);
    const BoardTile* gold = nullptr;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (board->TileAt(x, y) && board->TileAt(x, y)->Color() == board->possibleColors[1])
                gold = board->TileAt(x, y);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->sr->sprite, gold->goldTile);
}

TEST_F(BoardSetupTest, SecondBattleReusesTheTilesFromTheEndOfThePool) {
    StartBattle();
    board->GameEnded();
    // Stops here if the pool is not full, because back() and front() on an empty vector are
    // undefined.
    ASSERT_EQ(board->turnedOffTiles.size(), 25u);
    const BoardTile* last = board->turnedOffTiles.back();
    const BoardTile* first = board->turnedOffTiles.front();
    StartBattle();
    // The pool works as a stack: set-up fills {0, 0} first with the last tile in it, and {4, 4}
    // last with the first one.
    EXPECT_EQ(board->TileAt(0, 0), last);
    EXPECT_EQ(board->TileAt(4, 4), first);
    EXPECT_TRUE(board->turnedOffTiles.empty());
    EXPECT_EQ(TileObjects(), 25) << "no new tile objects";
    EXPECT_FALSE(board->gameEnded);
    ExpectConsistent();
}

TEST_F(BoardSetupTest, SmallerBoardAfterALargerOneKeepsTheRestPooled) {
    StartBattle();
    board->GameEnded();
    StartBattle({E_BoardModification::FourByFour});
    EXPECT_EQ(board->TilesOnBoard(), 16);
    // 25 tiles less the 16 in play leaves 9 waiting, and the return to a large board must take
    // them before making new ones.
    EXPECT_EQ(board->turnedOffTiles.size(), 9u);
    ExpectConsistent();
    board->GameEnded();
    StartBattle();
    EXPECT_EQ(TileObjects(), 25);
    ExpectConsistent();
}

TEST_F(BoardSetupTest, RefillNeverPlacesMoreTilesThanThereAreEmptyCells) {
    StartBattle();
    SetBoard({
        "RR.GG",
        "GGGR.",
        "RRRGG",
        "GGGRR",
        ".RRGG",
    });
    // Settle the two holes that are not at the top.
    board->LetTilesFall();
    ASSERT_EQ(board->TilesOnBoard(), 22);
    const std::size_t pooled = board->turnedOffTiles.size();
    // The refill is started directly and not by a turn, so the flag it clears at the end has to be
    // set by hand.
    board->animRunning = true;
    board->StartSequence(board->WaitAndSpawnBricks(20));
    // The limit of 10 turns a refill that never ends into a failure instead of a test that hangs.
    ASSERT_TRUE(harness->RunUntil([&] { return !board->animRunning; }, 10)) << "the refill must end";
    EXPECT_EQ(board->TilesOnBoard(), 25);
    // 20 tiles were asked for, but only the 3 gaps may be filled, and each takes one tile from the
    // pool.
    EXPECT_EQ(board->turnedOffTiles.size(), pooled - 3);
    ExpectConsistent();
}

TEST_F(BoardSetupTest, RefillNeverTakesATileFromAnEmptyPool) {
    StartBattle();
    SetBoard({
        "..GGG",
        "GGGRR",
        "RRRGG",
        "GGGRR",
        "RRRGG",
    });
    // Hide the two pooled tiles from the refill.
    std::vector<BoardTile*> aside;
    // Swapping with an empty vector leaves the pool empty while the two tiles stay alive in aside.
    aside.swap(board->turnedOffTiles);
    board->animRunning = true;
    board->StartSequence(board->WaitAndSpawnBricks(5));
    ASSERT_TRUE(harness->RunUntil([&] { return !board->animRunning; }, 10));
    EXPECT_EQ(board->TilesOnBoard(), 23);
    // The tiles go back before the consistency check, since until then they are neither on the
    // board nor in the pool.
    board->turnedOffTiles.swap(aside);
    ExpectConsistent();
}

TEST_F(BoardSetupTest, RefillFromAnEndedBattleDoesNotReachTheNextBoard) {
    StartBattle();
    SetBoard({
        "RRGGG",
        "GGGRR",
        "RRRGG",
        "GGGRR",
        "RRRGG",
    });
    Chain({{0, 4}, {1, 4}});
    // The order matters: the chain starts a delayed refill, and the battle ends and a new one
    // begins before it is due. The two seconds that follow pass the moment when the old refill
    // would have run.
    board->GameEnded();
    StartBattle();  // within the refill's one-second wait
    Advance(2.0f);
    EXPECT_EQ(board->TilesOnBoard(), 25);
    EXPECT_EQ(TileObjects(), 25);
    ExpectConsistent();
}

TEST_F(BoardSetupTest, SettingUpTwiceLosesNoTile) {
    StartBattle();
    // The second set-up meets a full board, so the tiles already on it have to be reused and not
    // left behind as extra children.
    board->SetupBoard();
    EXPECT_EQ(board->TilesOnBoard(), 25);
    EXPECT_EQ(TileObjects(), 25);
    ExpectConsistent();
}

class PreparedLooksTest : public BoardSetupTest,
                          public ::testing::WithParamInterface<std::vector<E_BoardModification>> {};

// The set-up comes seconds after the battle is initialised: by then every picture the filled board
// draws (the backdrop, each tile's plate and sign in its colour) has been asked ready at the size
// and tint it is drawn, and none of them is drawn before the set-up.
TEST_P(PreparedLooksTest, EveryPictureOfTheFilledBoardIsAskedReadyWhenTheBattleIsInitialised) {
    const auto& prepared = harness->platform().preparedSprites();
    // Entries before this index were there before Initialise and don't count as asked for by it.
    const std::size_t before = prepared.size();
    // Calls Initialise alone, so that the state between it and SetupBoard can be looked at.
    board->Initialise(GetParam(), nullptr);
    ASSERT_GT(prepared.size(), before);
    auto board_sprites = [&] {
        std::vector<engine::DrawCommand> out;
        for (const engine::DrawCommand& c : harness->lastFrame().commands)
            if (c.kind == engine::DrawCommand::Kind::Sprite && c.sprite &&
                c.sprite->path().rfind("Board/", 0) == 0)
                out.push_back(c);
        return out;
    };
    // lastFrame holds what was drawn last, so a frame has to run before each look at it.
    Frames(1);
    EXPECT_TRUE(board_sprites().empty()) << "nothing of the board shows before the set-up";

    board->SetupBoard();
    Frames(1);
    const std::vector<engine::DrawCommand> drawn = board_sprites();
    // One backdrop and two pictures per tile: at least 51 for a board of five and 33 for a board
    // of four.
    ASSERT_GE(drawn.size(), 1u + 2u * static_cast<std::size_t>(GameBoardManager::BOARD_SIZE *
                                                               GameBoardManager::BOARD_SIZE));
    for (const engine::DrawCommand& c : drawn) {
        // Path, tint and aspect flag must be equal, and the size may differ by less than 0.01. A
        // picture prepared in another tint or size does not count.
        const bool asked = std::any_of(prepared.begin() + static_cast<std::ptrdiff_t>(before), prepared.end(),
                                       [&](const platform::HeadlessPlatform::Prepared& p) {
                                           return p.path == c.sprite->path() && p.tint == c.color &&
                                                  p.preserveAspect == c.preserveAspect &&
                                                  std::abs(p.canvasSize.x - c.size.x) < 0.01f &&
                                                  std::abs(p.canvasSize.y - c.size.y) < 0.01f;
                                       });
        EXPECT_TRUE(asked) << c.sprite->path() << " at " << c.size.x << " x " << c.size.y;
    }
}

// The small board and the extra colour are covered too, since picture sizes and tints depend on
// them.
INSTANTIATE_TEST_SUITE_P(Boards, PreparedLooksTest,
                         ::testing::Values(std::vector<E_BoardModification>{},
                                           std::vector<E_BoardModification>{E_BoardModification::FourByFour},
                                           std::vector<E_BoardModification>{
                                               E_BoardModification::OneColorMore}));

}  // namespace
}  // namespace boardtest
