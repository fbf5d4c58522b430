// The board's rules on plain grids of colours: neighbours, which tiles join a chain, the chains a
// board holds, and where the tiles fall for each orientation.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/board/BoardGrid.h"
#include "game/board/BoardTestRig.h"
#include "game/board/GridRows.h"

namespace boardtest {
namespace {

using game::BoardCell;
using game::BoardGrid;
using game::E_BoardRotation;
using game::TileFall;

// A colour's code is its index in the board's possibleColors, which the ColourCode test further
// down checks. Index 0 is the blocking colour and index 1 the universal one.
constexpr int K = BoardGrid::kBlocking;
constexpr int W = BoardGrid::kUniversal;
// The normal colours start at 2, after the two special ones.
constexpr int R = 2, G = 3;
constexpr int E = BoardGrid::kEmpty;
// The code for a colour that is not in the palette at all; unlike an empty cell, it still stands
// for a tile.
constexpr int U = BoardGrid::kUnlisted;

// No two touching tiles share a colour: every tile is a chain of one.
const std::vector<std::string> kNoPairs = {"RGBYR", "GBYRG", "BYRGB", "YRGBY", "RGBYR"};

// Exactly one coordinate may differ, and by exactly 1. A diagonal such as {3, 2} to {2, 1} changes
// both and fails, and a cell is not its own neighbour.
TEST(BoardGridRules, OnlyOrthogonalStepsOfOneCellAreNeighbours) {
    struct Case {
        BoardCell a, b;
        bool neighbours;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, true},  {{0, 0}, {0, 1}, true},  {{2, 2}, {1, 2}, true},  {{2, 2}, {2, 1}, true},
        {{0, 0}, {1, 1}, false}, {{3, 2}, {2, 1}, false}, {{0, 0}, {0, 0}, false}, {{0, 0}, {2, 0}, false},
        {{1, 3}, {1, 1}, false}, {{3, 1}, {1, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a.x) + "," + std::to_string(c.a.y) + " to " + std::to_string(c.b.x) +
                     "," + std::to_string(c.b.y));
        EXPECT_EQ(BoardGrid::AreNeighbours(c.a, c.b), c.neighbours);
        EXPECT_EQ(BoardGrid::AreNeighbours(c.b, c.a), c.neighbours) << "either way round";
    }
    // Inside the grid only, right, left, up, down.
    const BoardGrid grid(4);
    // Comparing vectors checks the order as well as the cells. The corner {3, 3} loses right and
    // up and so lists left before down; code that walks neighbours in this order would change its
    // results if the order changed.
    EXPECT_EQ(grid.Neighbours({0, 0}), (std::vector<BoardCell>{{1, 0}, {0, 1}}));
    EXPECT_EQ(grid.Neighbours({3, 3}), (std::vector<BoardCell>{{2, 3}, {3, 2}}));
    EXPECT_EQ(grid.Neighbours({1, 2}), (std::vector<BoardCell>{{2, 2}, {0, 2}, {1, 3}, {1, 1}}));
}

// Matches compares two colours, while Joins decides whether a tile may extend a chain. They part
// in two rows of the table: a normal tile after universal ones joins without matching, and the
// blocking tile matches itself without joining.
TEST(BoardGridRules, UniversalTilesMatchAnyChainAndTheBlockingTileJoinsNone) {
    struct Case {
        const char* what;
        // chain is the colour the chain has so far and tile the colour of the next tile. The order
        // matters: Matches(R, W) is true, but Matches(W, R) is false.
        int chain, tile;
        bool matches, joins;
    };
    const Case cases[] = {
        {"the chain's own colour", R, R, true, true},
        {"another colour", R, G, false, false},
        {"a universal tile in a chain", R, W, true, true},
        {"a chain of universal tiles only is open to any colour", W, R, false, true},
        {"universal after universal", W, W, true, true},
        {"the blocking tile", R, K, false, false},
        {"the blocking tile even on itself", K, K, true, false},
        {"the blocking tile after universal tiles", W, K, false, false},
        {"an empty cell", R, E, false, false},
        {"an empty cell after universal tiles", W, E, false, false},
        {"an unlisted colour matches itself", U, U, true, true},
        {"an unlisted colour matches no other", R, U, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BoardGrid::Matches(c.chain, c.tile), c.matches);
        EXPECT_EQ(BoardGrid::Joins(c.chain, c.tile), c.joins);
    }
    // Traced over W, W, R, G: the colour stays W for two tiles, turns to R at the third, and from
    // then on G no longer joins.
    EXPECT_EQ(BoardGrid::ChainColourAfter(W, R), R) << "the first normal tile fixes the colour";
    EXPECT_EQ(BoardGrid::ChainColourAfter(R, W), R) << "a universal tile keeps it";
    EXPECT_EQ(BoardGrid::ChainColourAfter(W, W), W);
}

// A chain as a finger drags it: from tile to neighbouring tile, each once, each joining.
void ExpectDraggable(const BoardGrid& grid, const std::vector<BoardCell>& chain) {
    // An empty chain is valid: it is the answer for a board with no usable tile, and chain[0]
    // below would be out of range.
    if (chain.empty()) return;
    // A chain may start on a universal tile; its colour then stays open until the first normal
    // tile.
    int colour = grid.at(chain[0]);
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next check.
    ASSERT_NE(colour, BoardGrid::kEmpty);
    ASSERT_NE(colour, BoardGrid::kBlocking);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        ASSERT_TRUE(BoardGrid::AreNeighbours(chain[i - 1], chain[i])) << "step " << i;
        // The tile is tested against the colour before it, and only then is the colour updated.
        // The other way round, W followed by R would be tested as R against R and the open chain
        // would never be exercised.
        ASSERT_TRUE(BoardGrid::Joins(colour, grid.at(chain[i]))) << "step " << i;
        colour = BoardGrid::ChainColourAfter(colour, grid.at(chain[i]));
        // Chains hold at most one entry per cell, 25 here, so comparing each with all earlier ones
        // is cheap.
        for (std::size_t j = 0; j < i; ++j) ASSERT_FALSE(chain[j] == chain[i]) << "a tile twice";
    }
}

// rows are written as the board looks, top row first, so the first string is the highest y and the
// last string is y 0. longest counts the tiles of the longest path, and chainOfThree must agree
// with longest >= 3.
struct ChainCase {
    const char* what;
    std::vector<std::string> rows;
    std::size_t longest;
    bool chainOfThree;
};

// The longest chain is a path, not an area. The cross has five P, but a path passes its centre
// once and so takes only two arms: 3. In RWGYR the universal tile extends R to two tiles, after
// which the chain is red and G is refused, so the answer stays 2.
TEST(BoardGridRules, TheChainsABoardHolds) {
    const ChainCase cases[] = {
        {"no touching pair", kNoPairs, 1, false},
        {"a pair is not three", {"RRBYR", "GBYRG", "BYRGB", "YRGBY", "RGBYR"}, 2, false},
        {"diagonals are no neighbours", {"RGBYR", "GRYRG", "BYRGB", "YRGBY", "RGBYR"}, 1, false},
        {"an L of three", {"RRBYR", "RBYRG", "BYRGB", "YRGBY", "RGBYR"}, 3, true},
        {"a run bending down", {"RRRRY", "GBYRG", "BYRGB", "YRGBY", "RGBYR"}, 5, true},
        {"a cross holds three in a row, not more", {"RGBYR", "GBPRG", "BPPPB", "YRPBY", "RGBYR"}, 3, true},
        {"two tiles and a universal one", {"RRWYR", "GBYRG", "BYRGB", "YRGBY", "RGBYR"}, 3, true},
        {"a universal tile joins either colour but not both",
         {"RWGYR", "GBYRG", "BYRGB", "YRGBY", "RGBYR"},
         2,
         false},
        {"universal tiles carry a chain on", {"RWRWR", "GBYRG", "BYRGB", "YRGBY", "RGBYR"}, 5, true},
        {"three universal tiles", {"WWWYR", "GBYRG", "BYRGB", "YRGBY", "RGBYR"}, 4, true},
        {"the blocking tile breaks a run", {"RRKRY", "GBYRG", "BYRGB", "YRGBY", "RGBYR"}, 2, false},
        {"gaps break a run", {"RR.RY", "GBYRG", "BYRGB", "YRGBY", "RGBYR"}, 2, false},
        {"the blocking tile is no chain", {"K....", ".....", ".....", ".....", "....."}, 0, false},
        {"an empty board", {".....", ".....", ".....", ".....", "....."}, 0, false},
        {"a small board", {"RGBY", "GBYR", "BYRG", "YRGG"}, 3, true},
        {"one colour: through every tile", {"RRRRR", "RRRRR", "RRRRR", "RRRRR", "RRRRR"}, 25, true},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.what);
        const BoardGrid grid = GridOf(c.rows);
        // Several chains may share the greatest length, so the test checks the length and that the
        // chain can be dragged, not which cells it runs through.
        const std::vector<BoardCell> chain = grid.LongestChain();
        EXPECT_EQ(chain.size(), c.longest);
        ExpectDraggable(grid, chain);
        EXPECT_EQ(grid.HasChainOf(3), c.chainOfThree);
        // A chain of the longest's length is there, one longer is not.
        EXPECT_TRUE(grid.HasChainOf(static_cast<int>(c.longest)));
        // On the boards without a usable tile these two lines ask for chains of 0 and 1, so a
        // length of 0 has to count as present even there. On the one-colour board they ask for 25
        // and 26.
        EXPECT_FALSE(grid.HasChainOf(static_cast<int>(c.longest) + 1));
    }
}

// A group spreads through all neighbours at once, so unlike a chain it may branch.
TEST(BoardGridRules, AGroupIsEveryTileTouchingThroughOneColour) {
    // The cross of P with a universal tile on one arm that also touches a B.
    const BoardGrid grid = GridOf({"RGBYR", "GBPRG", "BPPWB", "YRPBY", "RGBYR"});
    const int P = 6, B = 4;
    // The centre, three P arms and the universal arm make 5, where a single path could take only
    // the centre and two arms.
    EXPECT_EQ(grid.Group({2, 2}, P).size(), 5u);
    EXPECT_EQ(grid.Group({2, 2}, P).front(), (BoardCell{2, 2})) << "the first cell first";
    // From the universal tile as a B chain: itself and the two B beside it.
    EXPECT_EQ(grid.Group({3, 2}, B).size(), 3u);
    // Cell {0, 0} is the bottom left corner, an R, so a P group can't start there.
    EXPECT_TRUE(grid.Group({0, 0}, P).empty()) << "a cell that does not match starts nothing";
    EXPECT_TRUE(grid.Group({2, 2}, K).empty()) << "nor does an empty or blocking colour";
    // Here the cell itself is the blocking tile, so the two colours are equal, and the group must
    // still be empty. A test on Matches alone would wrongly return one cell.
    EXPECT_EQ(GridOf({"K.", ".."}).Group({0, 1}, K).size(), 0u);
}

TEST(BoardGridRules, CountsOfTilesAndColours) {
    const BoardGrid grid = GridOf({"R.G.B", "GB..Y", ".YRG.", "BG.YR", "Y.BRG"});
    EXPECT_EQ(grid.tiles(), 17);
    EXPECT_EQ(grid.Count(R), 4);
    EXPECT_EQ(grid.Count(G), 5);
    EXPECT_EQ(grid.Count(W), 0);
    // Eight cells of this board are empty, so a plain comparison of codes would give 8 here.
    EXPECT_EQ(grid.Count(BoardGrid::kEmpty), 0) << "empty cells are no tiles of a colour";
    // Reading outside the grid gives empty and needs no range check by the caller; {0, 5} is one
    // row above the top.
    EXPECT_EQ(grid.at(-1, 0), BoardGrid::kEmpty) << "outside the grid is empty";
    EXPECT_EQ(grid.at(0, 5), BoardGrid::kEmpty);
}

TEST(BoardGridRules, EachOrientationHasItsBottomSideAndSpawnBorder) {
    struct Case {
        E_BoardRotation rotation;
        BoardCell step;
        // Where tiles enter, for board sizes 5 and 4. The -1 marks the axis that is left open, and
        // the other number is the edge opposite the fall: upright, tiles fall by {0, -1} and enter
        // at y 4 or y 3.
        BoardCell border5, border4;
        // Whether a refill line is a row, which holds when tiles fall along x.
        bool rows;
    };
    const Case cases[] = {
        {E_BoardRotation::None, {0, -1}, {-1, 4}, {-1, 3}, false},
        {E_BoardRotation::Right, {-1, 0}, {4, -1}, {3, -1}, true},
        {E_BoardRotation::OneEighty, {0, 1}, {-1, 0}, {-1, 0}, false},
        {E_BoardRotation::Left, {1, 0}, {0, -1}, {0, -1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rotation));
        EXPECT_EQ(BoardGrid::FallStep(c.rotation), c.step);
        EXPECT_EQ(BoardGrid::SpawnBorder(c.rotation, 5), c.border5);
        EXPECT_EQ(BoardGrid::SpawnBorder(c.rotation, 4), c.border4);
        EXPECT_EQ(BoardGrid::LinesAreRows(c.rotation), c.rows);
    }
}

// 17 tiles and 8 gaps. Each row and each column has one or two gaps, so every line moves or has
// room left in all four orientations.
const std::vector<std::string> kGappy = {"R.G.B", "GB..Y", ".YRG.", "BG.YR", "Y.BRG"};

struct FallCase {
    E_BoardRotation rotation;
    std::vector<std::string> before, after;
    // The greatest number of cells a single tile travels.
    int longest;
};

class GridFallTest : public ::testing::TestWithParam<FallCase> {};

TEST_P(GridFallTest, TilesPackTowardTheBottomSideKeepingTheirOrder) {
    const FallCase c = GetParam();
    BoardGrid grid = GridOf(c.before);
    // Fall changes the grid and also returns the moves it made; both results are checked.
    const std::vector<TileFall> falls = grid.Fall(c.rotation);
    EXPECT_EQ(RowsOf(grid), c.after);
    EXPECT_EQ(BoardGrid::LongestFall(falls), c.longest);
    // The falls, played one by one on the board before, make the board after: each tile moves
    // straight toward the bottom side into a cell that is empty by then.
    BoardGrid replay = GridOf(c.before);
    const BoardCell step = BoardGrid::FallStep(c.rotation);
    for (const TileFall& f : falls) {
        ASSERT_NE(replay.at(f.from), BoardGrid::kEmpty);
        // This fixes the order of the list: the tile nearest the bottom side must come first.
        // Column 1 holds G, Y, B at rows 1, 2, 3 above a gap, so G moves to 0, then Y to 1, then B
        // to 2. In the reverse order B would land on Y.
        ASSERT_EQ(replay.at(f.to), BoardGrid::kEmpty);
        ASSERT_GT(f.cells, 0);
        // With the board turned left the step is {1, 0}, so a fall of 2 cells adds 2 to x and
        // leaves y alone.
        EXPECT_EQ(f.to, (BoardCell{f.from.x + step.x * f.cells, f.from.y + step.y * f.cells}));
        replay.set(f.to.x, f.to.y, replay.at(f.from));
        replay.set(f.from.x, f.from.y, BoardGrid::kEmpty);
    }
    EXPECT_EQ(RowsOf(replay), c.after);
    EXPECT_TRUE(grid.Fall(c.rotation).empty()) << "a settled board does not move";
}

// The top row R.G.B shows the direction: turned right it packs to RGB.. and turned left to ..RGB,
// with the tiles in the same order both times. The last case is a full 4 by 4 board, where the
// list of falls is empty and the longest fall must be 0.
INSTANTIATE_TEST_SUITE_P(
    EveryOrientation, GridFallTest,
    ::testing::Values(
        FallCase{E_BoardRotation::None, kGappy, {".....", "R...B", "GBGGY", "BYRYR", "YGBRG"}, 2},
        FallCase{E_BoardRotation::Right, kGappy, {"RGB..", "GBY..", "YRG..", "BGYR.", "YBRG."}, 2},
        FallCase{E_BoardRotation::OneEighty, kGappy, {"RBGGB", "GYRYY", "BGBRR", "Y...G", "....."}, 2},
        FallCase{E_BoardRotation::Left, kGappy, {"..RGB", "..GBY", "..YRG", ".BGYR", ".YBRG"}, 2},
        // A column with tiles at rows 0 and 3: the upper one drops two cells.
        FallCase{E_BoardRotation::None,
                 {".....", "G....", ".....", ".....", "B...."},
                 {".....", ".....", ".....", "G....", "B...."},
                 2},
        FallCase{
            E_BoardRotation::Left, {"RGBY", "GBYR", "BYRG", "YRGB"}, {"RGBY", "GBYR", "BYRG", "YRGB"}, 0}));

TEST(BoardGridRules, RefillLinesCountTheirEmptyCells) {
    const BoardGrid grid = GridOf(kGappy);
    // Both lists add up to the same 8 empty cells. The argument has the meaning of LinesAreRows:
    // false counts per column, true per row.
    EXPECT_EQ(grid.FreeCellsPerLine(false), (std::vector<int>{1, 2, 2, 2, 1})) << "columns";
    EXPECT_EQ(grid.FreeCellsPerLine(true), (std::vector<int>{1, 1, 2, 2, 2})) << "rows, bottom first";
}

// SpawnCell counts fromTop cells inward from the border. If that cell is taken, it falls back to
// the empty cell nearest the border. Row 4 turned left is ..RGB, so 2 cells in hits R and the
// answer is x 0, not x 1.
TEST(BoardGridRules, ARefillTileEntersAtTheSpawnBorderAndNeverOnATile) {
    struct Case {
        const char* what;
        E_BoardRotation settledFor;
        // line is a column or a row, depending on the orientation in settledFor.
        int line, fromTop;
        std::optional<BoardCell> cell;
    };
    const Case cases[] = {
        {"upright: the top of the column", E_BoardRotation::None, 1, 0, BoardCell{1, 4}},
        {"upright: the next one in", E_BoardRotation::None, 1, 1, BoardCell{1, 3}},
        {"upright: a taken cell gives the empty one nearest the top", E_BoardRotation::None, 0, 1,
         BoardCell{0, 4}},
        {"a quarter right: the row's right end", E_BoardRotation::Right, 0, 0, BoardCell{4, 0}},
        {"a quarter right: the next one in", E_BoardRotation::Right, 4, 1, BoardCell{3, 4}},
        {"upside down: the bottom of the column", E_BoardRotation::OneEighty, 2, 0, BoardCell{2, 0}},
        {"upside down: the next one in", E_BoardRotation::OneEighty, 2, 1, BoardCell{2, 1}},
        {"a quarter left: the row's left end", E_BoardRotation::Left, 4, 0, BoardCell{0, 4}},
        {"a quarter left: the next one in", E_BoardRotation::Left, 4, 1, BoardCell{1, 4}},
        {"a quarter left: a taken cell gives the empty one nearest the left", E_BoardRotation::Left, 4, 2,
         BoardCell{0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardGrid grid = GridOf(kGappy);
        // The board must settle first, so that the gaps of each line gather at the spawn border.
        grid.Fall(c.settledFor);
        EXPECT_EQ(grid.SpawnCell(BoardGrid::SpawnBorder(c.settledFor, 5), c.line, c.fromTop), c.cell);
    }
    const BoardGrid full = GridOf(kNoPairs);
    EXPECT_EQ(full.SpawnCell(BoardGrid::SpawnBorder(E_BoardRotation::None, 5), 2, 0), std::nullopt)
        << "a full line takes no tile";
    // A size of 4 puts the border at y 3; using the border of the large board would point outside
    // this grid.
    const BoardGrid small = GridOf({"....", "R...", "GB..", "YRG."});
    EXPECT_EQ(small.SpawnCell(BoardGrid::SpawnBorder(E_BoardRotation::None, 4), 3, 0), (BoardCell{3, 3}));
    EXPECT_EQ(small.SpawnCell(BoardGrid::SpawnBorder(E_BoardRotation::None, 4), 0, 1), (BoardCell{0, 3}))
        << "row 2 of column 0 is taken on the small board";
}

// The board component asks these rules of a copy of its tiles.
class BoardAsksItsGridTest : public BoardRigTest {};

TEST_F(BoardAsksItsGridTest, TheGridIsWhatTheTilesShow) {
    StartBattle();
    const std::vector<std::string> rows = {"R.GKB", "GB..Y", ".YWG.", "BG.YR", "Y.BRG"};
    SetBoard(rows);
    // The round trip covers gaps, the blocking tile and the universal tile as well as normal
    // colours.
    EXPECT_EQ(RowsOf(board->Grid()), rows);
    EXPECT_EQ(board->Grid().size(), game::GameBoardManager::BOARD_SIZE);
    EXPECT_EQ(board->ColourCode(engine::Color::Clear()), BoardGrid::kUnlisted);
    // Each palette entry must give back its own index, so two equal colours in the palette would
    // fail here.
    for (std::size_t i = 0; i < board->possibleColors.size(); ++i)
        EXPECT_EQ(board->ColourCode(board->possibleColors[i]), static_cast<int>(i));
}

TEST_F(BoardAsksItsGridTest, TheBoardsColourMatchIsTheRule) {
    StartBattle();
    const auto& colours = board->possibleColors;
    // The loops below index the palette up to 5, so a shorter one has to stop the test here.
    ASSERT_GE(colours.size(), 6u);
    // link starts at 1 because a chain can't have the blocking colour; tile starts at 0 so that
    // the blocking tile is tried against each chain.
    for (std::size_t link = 1; link < 6; ++link)
        for (std::size_t tile = 0; tile < 6; ++tile) {
            SCOPED_TRACE(std::to_string(link) + " then " + std::to_string(tile));
            board->linkColor = colours[link];
            const bool match = board->DoColorsMatch(colours[tile]);
            // The board's check follows Matches, not Joins: with link 1 and tile 2 it must say no,
            // although a chain of universal tiles may take that colour.
            EXPECT_EQ(match, BoardGrid::Matches(static_cast<int>(link), static_cast<int>(tile)));
            // The chain's own colour, or the universal one.
            EXPECT_EQ(match, colours[tile] == colours[link] || colours[tile] == colours[1]);
        }
}

TEST_F(BoardAsksItsGridTest, FourByFourBoardsAreAskedAtTheirSize) {
    StartBattle({game::E_BoardModification::FourByFour});
    SetBoard({"RBGB", "G..Y", "..RG", "BGYR"});
    EXPECT_EQ(RowsOf(board->Grid()), (std::vector<std::string>{"RBGB", "G..Y", "..RG", "BGYR"}));
    // LetTilesFall returns the longest drop. In column 1 the B at row 3 lands on the G at row 0
    // and so falls 2 cells, to row 1.
    EXPECT_EQ(board->LetTilesFall(), 2);
    EXPECT_EQ(Board(), (std::vector<std::string>{"...B", "R.GY", "GBRG", "BGYR"}));
    ExpectConsistent();
}

}  // namespace
}  // namespace boardtest
