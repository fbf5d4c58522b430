#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/core/Enums.h"

namespace game {

// A grid cell index pair (x, y).
struct BoardCell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(BoardCell, BoardCell) = default;
};

// One tile's fall: from its cell to the cell it lands in, `cells` cells further on.
struct TileFall {
    BoardCell from;
    BoardCell to;
    int cells = 0;
};

// The board's rules on a plain grid of colours: which cells neighbour, which tiles join a chain,
// what chains lie on the board, and where tiles fall for each orientation. No tiles, no scene:
// the board, its hints and the simulator's bot all ask the same rules of a copy of the board.
//
// A cell holds a colour code, the colour's place in the board's colour list: 0 the blocking
// colour, 1 the universal colour, 2 and up the normal colours; or kEmpty. Cells are [x, y] with
// row 0 at the bottom of the upright board.
class BoardGrid {
  public:
    static constexpr int kEmpty = -1;
    static constexpr int kBlocking = 0;
    static constexpr int kUniversal = 1;
    // The code of a colour the board's list does not hold: it matches only itself.
    static constexpr int kUnlisted = 100;

    BoardGrid() = default;
    // An empty grid of size x size cells.
    explicit BoardGrid(int size);
    // Colours in column order, [x * size + y]; missing cells are empty.
    BoardGrid(int size, std::vector<int> colours);

    int size() const { return size_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < size_ && y < size_; }
    // The colour in the cell; kEmpty outside the grid.
    int at(int x, int y) const;
    int at(BoardCell c) const { return at(c.x, c.y); }
    void set(int x, int y, int colour);
    // The number of tiles on the grid, and of those of one colour.
    int tiles() const;
    int Count(int colour) const;

    // Chains run through orthogonal neighbours: one step along one axis, never diagonally.
    static bool AreNeighbours(BoardCell a, BoardCell b);
    // The cells that neighbour `c` inside the grid: right, left, up, down.
    std::vector<BoardCell> Neighbours(BoardCell c) const;
    // A tile matches a chain's colour when it is of that colour or universal.
    static bool Matches(int chainColour, int colour);
    // Whether a tile can extend a chain of `chainColour`: never an empty cell or the blocking tile;
    // a chain of universal tiles only is still open to any colour.
    static bool Joins(int chainColour, int colour);
    // The chain's colour once a tile of `colour` joined it: the first normal tile fixes it.
    static int ChainColourAfter(int chainColour, int colour) {
        return chainColour == kUniversal ? colour : chainColour;
    }

    // The tiles that touch `from` through tiles matching `chainColour` (flood fill), `from`
    // first; empty when `from` itself does not match.
    std::vector<BoardCell> Group(BoardCell from, int chainColour) const;
    // Whether a chain of `length` tiles can be dragged somewhere on the board (beyond three, as
    // far as the bounded search for the longest chain sees).
    bool HasChainOf(int length) const;
    // The longest chain a finger can drag, first tile first; empty when there is no tile. A board
    // of one colour has too many paths to try them all: the search tries a bounded number.
    std::vector<BoardCell> LongestChain() const;

    // Gravity: the step a falling tile takes in the model for each orientation.
    static BoardCell FallStep(E_BoardRotation rotation);
    // The side new tiles enter from: (-1, row) when refill lines are columns, (column, -1) when
    // they are rows.
    static BoardCell SpawnBorder(E_BoardRotation rotation, int size);
    // Whether the refill's lines are rows (the board turned a quarter) rather than columns.
    static bool LinesAreRows(E_BoardRotation rotation);
    // Every tile drops into the empty cells between it and the bottom side of the orientation,
    // lines taken from the bottom side up so each lands on settled tiles. Settles this grid and
    // returns the tiles that moved, in the order they moved.
    std::vector<TileFall> Fall(E_BoardRotation rotation);
    // The longest of the falls in cells; 0 when nothing moved.
    static int LongestFall(const std::vector<TileFall>& falls);
    // The empty cells of each refill line (columns, or rows for a quarter turn), one entry a line.
    std::vector<int> FreeCellsPerLine(bool rows) const;
    // The cell a refill puts its tile in: line `line`, `fromTop` cells in from the spawn border.
    // When that cell is taken (the line was not settled at its spawn end), the line's empty cell
    // nearest that end; nothing when the line is full.
    std::optional<BoardCell> SpawnCell(BoardCell border, int line, int fromTop) const;

  private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x * size_ + y); }
    void Longest(std::vector<BoardCell>& path, int chainColour, std::vector<bool>& used,
                 std::vector<BoardCell>& best, long& budget) const;

    int size_ = 0;
    std::vector<int> colours_;  // [x * size + y]
};

}  // namespace game
