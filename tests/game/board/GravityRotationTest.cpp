#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/render/DrawList.h"
#include "game/board/BoardTestRig.h"

namespace boardtest {
namespace {

using game::E_BoardRotation;

class GravityRotationTest : public BoardRigTest {
  protected:
    // Turns the board by whole quarters and waits for the turn to end.
    void Turn(int dir, int times = 1) {
        // Each turn has to finish before the next call, or the board would refuse it and end up
        // short of the requested quarters.
        for (int i = 0; i < times; ++i) {
            board->RotateBoard(dir);
            // A failed ASSERT leaves just this helper; the calling test carries on and reports its
            // own expectations too.
            ASSERT_TRUE(harness->RunUntil([&] { return !board->rotateAnimRunning; }, 5));
        }
        // The turn's end may start falls, so this gives them time to settle before the caller
        // looks at the cells.
        Advance(1.0f);
    }
};

TEST_F(GravityRotationTest, ColumnWithAGapFallsInTheModel) {
    StartBattle();
    SetBoard({
        ".RRRR",
        "GRRRR",
        "..RRR",
        "..RRR",
        "BRRRR",
    });
    // Column 0 holds rows 0 and 3: the upper tile drops two cells.
    EXPECT_EQ(board->LetTilesFall(), 2);
    // Board() lists the top row first, so index 3 is y = 1, where the green tile has landed.
    EXPECT_EQ(Board()[3], "GRRRR");
    // The tile's own Y has to change together with its place in the grid, or the two would
    // disagree about where it is.
    EXPECT_EQ(board->TileAt(0, 1)->Y(), 1);
    EXPECT_EQ(board->TileAt(0, 3), nullptr);
    EXPECT_EQ(board->LetTilesFall(), 0) << "a settled board does not move";
    ExpectConsistent();
}

struct OrientationCase {
    int quarters;  // turns with dir +1 from upright
    E_BoardRotation rotation;
    // The border line where new tiles enter. The coordinate set to -1 is the free one, chosen for
    // each tile: {-1, 4} means any column of row 4, {4, -1} any row of column 4.
    game::BoardCell spawn;
    game::BoardCell fallStep;  // the direction tiles fall in the model
};

class OrientationTest : public GravityRotationTest, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(OrientationTest, TilesFallTowardTheNewBottomAndRefillFromTheSpawnBorder) {
    const OrientationCase c = GetParam();
    StartBattle();
    // Zero quarters skips the turn, so the upright board runs through the same checks.
    Turn(+1, c.quarters);
    ASSERT_EQ(board->boardRotation, c.rotation);
    EXPECT_EQ(board->spawnBoder, c.spawn);
    EXPECT_FLOAT_EQ(board->transform().localEulerAngles.z, 90.f * static_cast<float>(c.quarters));

    // Colour the line through the middle, along the fall axis, so a chain of two lies at the
    // bottom end of it; the rest of the board another colour.
    const int s = 5;
    // Painting all tiles in colour 1 first leaves the two chain tiles as the sole ones of colour
    // 0. Once they are gone, a tile of colour 0 can just be the refilled one.
    for (int x = 0; x < s; ++x)
        for (int y = 0; y < s; ++y) board->TileAt(x, y)->ChangeColor(board->GetColor(1));
    // Picks the end of the middle line toward which tiles fall. With a fall step of {-1, 0} this
    // is (0, 2), and the second tile, one step against the fall, is (1, 2).
    const int bx = c.fallStep.x == 1 ? s - 1 : c.fallStep.x == -1 ? 0 : 2;
    const int by = c.fallStep.y == 1 ? s - 1 : c.fallStep.y == -1 ? 0 : 2;
    const std::pair<int, int> first{bx, by};
    const std::pair<int, int> second{bx - c.fallStep.x, by - c.fallStep.y};
    board->TileAt(first.first, first.second)->ChangeColor(board->GetColor(0));
    board->TileAt(second.first, second.second)->ChangeColor(board->GetColor(0));

    // The refill draws line 2, then a red tile.
    harness->ScriptInts({2, 0});
    Chain({second, first});
    EXPECT_EQ(board->TilesOnBoard(), 23);
    Advance(3.0f);
    EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0);
    EXPECT_EQ(board->TilesOnBoard(), 24);
    ExpectConsistent();
    // The one empty cell of the line is at its spawn end; the new tile landed on the others.
    const bool rows = c.spawn.x != -1;
    // Upright, the border is row 4: the empty cell is (2, 4) and the new tile lies at (2, 3), on
    // top of the three survivors in rows 0 to 2. After one quarter these become (4, 2) and (3, 2).
    const int edge = rows ? c.spawn.x : c.spawn.y;
    const int nextIn = edge == 0 ? 1 : edge - 1;
    const int ex = rows ? edge : 2, ey = rows ? 2 : edge;
    const int nx = rows ? nextIn : 2, ny = rows ? 2 : nextIn;
    EXPECT_EQ(board->TileAt(ex, ey), nullptr);
    ASSERT_NE(board->TileAt(nx, ny), nullptr);
    EXPECT_EQ(board->TileAt(nx, ny)->Color(), board->GetColor(0)) << "the refilled tile";
}

INSTANTIATE_TEST_SUITE_P(EveryOrientation, OrientationTest,
                         ::testing::Values(OrientationCase{0, E_BoardRotation::None, {-1, 4}, {0, -1}},
                                           OrientationCase{1, E_BoardRotation::Right, {4, -1}, {-1, 0}},
                                           OrientationCase{2, E_BoardRotation::OneEighty, {-1, 0}, {0, 1}},
                                           OrientationCase{3, E_BoardRotation::Left, {0, -1}, {1, 0}}));

TEST_F(GravityRotationTest, FullBoardTurnsWithoutFallsAndEndsAFrameAfterTheTurn) {
    StartBattle();
    board->RotateBoard(+1);
    EXPECT_TRUE(board->rotateAnimRunning);
    EXPECT_EQ(board->boardRotation, E_BoardRotation::Right) << "the model turns at once";
    int frames = 0;
    // Counts frames until the picture reaches the full angle; the limit of 100 keeps a stuck turn
    // from looping forever.
    while (board->transform().localEulerAngles.z < 90.f) {
        harness->Frame();
        ASSERT_LT(++frames, 100);
    }
    // The flag outlives the last step of the angle by one frame, so reaching 90 degrees does not
    // yet mean that input or another turn is accepted.
    EXPECT_TRUE(board->rotateAnimRunning);
    harness->Frame();
    EXPECT_FALSE(board->rotateAnimRunning);
    // The tolerance of 0.05 seconds allows about three frames either side of 30.
    EXPECT_NEAR(static_cast<float>(frames) / 60.f, 0.5f, 0.05f) << "half a second at 60 frames";
}

TEST_F(GravityRotationTest, TilesIgnorePressesWhileTheBoardTurns) {
    StartBattle();
    board->RotateBoard(-1);
    // The model has already turned by now, so it is the running animation that blocks the tap.
    // Otherwise the tile would go and the player would be struck.
    Chain({{2, 2}});
    EXPECT_EQ(board->TilesOnBoard(), 25);
    EXPECT_EQ(player->GetHealth(), 20);
}

TEST_F(GravityRotationTest, FourQuarterTurnsComeBackUpright) {
    StartBattle();
    Turn(+1, 4);
    EXPECT_EQ(board->boardRotation, E_BoardRotation::None);
    // The angle accumulates to 360 instead of wrapping to 0, while the rotation value does wrap.
    // One step back from None then gives Left.
    EXPECT_FLOAT_EQ(board->transform().localEulerAngles.z, 360.f);
    Turn(-1, 1);
    EXPECT_EQ(board->boardRotation, E_BoardRotation::Left);
}

// Every tile's sign on the screen: its angle there, and whether its plate keeps the board's.
struct SignAngles {
    float worst = 0;       // the sign furthest from upright, in degrees
    float plateError = 0;  // the plate furthest from the board's angle
    int signs = 0;
};
SignAngles Measure(const game::GameBoardManager& board) {
    SignAngles a;
    const float angle = board.transform().rotationZ();
    for (int x = 0; x < game::GameBoardManager::BOARD_SIZE; ++x)
        for (int y = 0; y < game::GameBoardManager::BOARD_SIZE; ++y) {
            const game::BoardTile* t = board.TileAt(x, y);
            if (!t) continue;
            ++a.signs;
            a.worst = std::max(a.worst, std::fabs(t->sr->gameObject()->transform().rotationZ()));
            a.plateError =
                std::max(a.plateError, std::fabs(t->plate->gameObject()->transform().rotationZ() - angle));
        }
    return a;
}

// What the frame asks of the renderer for the board: sign commands and plate commands.
struct BoardDraws {
    std::vector<const engine::DrawCommand*> signs, plates;
    std::vector<std::size_t> signIndex, plateIndex;
};
BoardDraws Draws(const engine::DrawList& frame, const game::GameBoardManager& board) {
    std::set<const engine::Sprite*> signs, plates;
    for (int i = 0; i < board.gameObject()->childCount(); ++i)
        if (const auto* t = board.gameObject()->child(i)->GetComponent<game::BoardTile>();
            t && !t->isTileOff) {
            signs.insert(t->sr->sprite);
            plates.insert(t->plate->sprite);
        }
    BoardDraws d;
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
        const engine::DrawCommand& c = frame.commands[i];
        if (signs.count(c.sprite)) {
            d.signs.push_back(&c);
            d.signIndex.push_back(i);
        } else if (plates.count(c.sprite)) {
            d.plates.push_back(&c);
            d.plateIndex.push_back(i);
        }
    }
    return d;
}

bool WholeQuarter(float degrees) {
    const float r = std::remainder(degrees, 90.f);
    return std::fabs(r) < 0.01f;
}

TEST_F(GravityRotationTest, SignsReadUprightThroughATurnAndAfterItWhileThePlatesTurnWithTheBoard) {
    StartBattle();
    Frames(1);
    for (const int dir : {+1, +1, -1}) {
        SCOPED_TRACE(dir);
        board->RotateBoard(dir);
        int turning = 0;
        while (board->rotateAnimRunning) {
            harness->Frame();
            const SignAngles a = Measure(*board);
            EXPECT_EQ(a.signs, 25);
            EXPECT_LT(a.worst, 1e-3f);
            EXPECT_LT(a.plateError, 1e-3f);
            const BoardDraws d = Draws(harness->lastFrame(), *board);
            ASSERT_EQ(d.signs.size(), 25u);
            ASSERT_EQ(d.plates.size(), 25u);
            for (const engine::DrawCommand* c : d.signs) EXPECT_LT(std::fabs(c->rotation), 1e-3f);
            if (WholeQuarter(board->transform().rotationZ())) continue;
            ++turning;
            // Mid-turn the board and its plates still turn as one picture; the signs are drawn
            // after it, on their own.
            const auto& groups = harness->lastFrame().groups;
            ASSERT_EQ(groups.size(), 1u);
            for (std::size_t i : d.plateIndex)
                EXPECT_TRUE(i >= groups[0].first && i < groups[0].first + groups[0].count);
            for (std::size_t i : d.signIndex) EXPECT_GE(i, groups[0].first + groups[0].count);
            ASSERT_LT(turning, 100);
        }
        EXPECT_GT(turning, 20) << "the turn was not watched";
        // At rest nothing is drawn at an angle other than a whole quarter.
        harness->Frame();
        const BoardDraws d = Draws(harness->lastFrame(), *board);
        for (const engine::DrawCommand* c : d.plates) EXPECT_TRUE(WholeQuarter(c->rotation)) << c->rotation;
        for (const engine::DrawCommand* c : d.signs) EXPECT_EQ(c->rotation, 0.f);
    }

    // Tiles that come back after the turn stand upright as well.
    SetBoard({
        "RRGGG",
        "GGGGG",
        "BBBBB",
        "YYYYY",
        "GBYRG",
    });
    Chain({{2, 4}, {3, 4}, {4, 4}});
    Advance(4.0f);
    ASSERT_EQ(board->TilesOnBoard(), 24);
    EXPECT_LT(Measure(*board).worst, 1e-3f);
    EXPECT_LT(Measure(*board).plateError, 1e-3f);
}

TEST_F(GravityRotationTest, TurnsAreRefusedDuringATurnOrARefill) {
    StartBattle();
    board->RotateBoard(+1);
    board->RotateBoard(+1);
    EXPECT_EQ(board->boardRotation, E_BoardRotation::Right);
    ASSERT_TRUE(harness->RunUntil([&] { return !board->rotateAnimRunning; }, 5));

    SetBoard({
        "RRGGG",
        "GGGGG",
        "BBBBB",
        "YYYYY",
        "GBYRG",
    });
    // Two tiles leave and one comes back, so a refill is under way and the turn is refused without
    // changing the model or starting an animation.
    Chain({{0, 4}, {1, 4}});
    ASSERT_TRUE(board->animRunning);
    board->RotateBoard(+1);
    EXPECT_EQ(board->boardRotation, E_BoardRotation::Right);
    EXPECT_FALSE(board->rotateAnimRunning);
}

TEST_F(GravityRotationTest, PicturesSettleOnTheirCellsAfterATurnWithFalls) {
    StartBattle();
    SetBoard({
        "RGGGG",
        "RGGGG",
        "RBBBB",
        "YYYYY",
        "GBYRG",
    });
    // Three tiles leave column 0 and two return, so (0, 4) stays empty. After the turn tiles fall
    // toward x = 0, and the other four of row 4 each shift by one cell, which gives the pictures
    // something to settle.
    Chain({{0, 4}, {0, 3}, {0, 2}});
    Advance(3.0f);
    Turn(+1);
    Advance(3.0f);
    ExpectConsistent();
    // Every picture rests where its cell is drawn (within a small physics slack).
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const game::BoardTile* t = board->TileAt(x, y);
            if (!t) continue;
            // Both points are compared in world space. TransformPoint carries the cell's centre
            // through the board's present angle, so the check holds for a turned board.
            const engine::Vec2 at = t->transform().position().xy();
            const engine::Vec2 cell = board->transform().TransformPoint(
                {game::BoardTile::CellCentre(x), game::BoardTile::CellCentre(y)});
            EXPECT_NEAR(at.x, cell.x, 0.1f) << x << "," << y;
            EXPECT_NEAR(at.y, cell.y, 0.1f) << x << "," << y;
        }
}

TEST_F(GravityRotationTest, TilesPooledMidTurnFallAgainOnTheNextBoard) {
    StartBattle();
    SetBoard({
        "RG...",
        "R....",
        ".....",
        ".....",
        ".....",
    });
    board->RotateBoard(+1);  // freezes every tile for the turn
    board->locked = true;
    board->AnnihilateTiles();  // takes the lone G: two tiles left, the battle is lost
    ASSERT_TRUE(board->gameEnded);

    StartBattle();
    // A pooled tile that kept the full freeze would hang in the air when used again. On an upright
    // board tiles must be free to move in y, with x and rotation held.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(board->TileAt(x, y)->rb->constraints(),
                      engine::Rigidbody2D::Constraints::FreezePositionXAndRotation)
                << x << "," << y;
}

}  // namespace
}  // namespace boardtest
