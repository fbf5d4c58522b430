#pragma once
#include <random>
#include <vector>

namespace game {
class GameBoardManager;
}

namespace app::sim {

// A cell of the board model, column x and row y.
struct Cell {
    int x = 0;
    int y = 0;
    friend bool operator==(Cell, Cell) = default;
};

// The board as the player reads it: which colour lies in which cell, and what chains it holds.
// A chain runs through orthogonal neighbours of one colour; a universal tile joins any colour,
// and a blocking tile joins none. Also imagines a quarter turn: the tiles falling toward the
// new bottom.
class BoardSight {
  public:
    static constexpr int kEmpty = -1;
    static constexpr int kBlocking = 0;
    static constexpr int kUniversal = 1;

    // Colours by index into the board's colour list: 0 blocking, 1 universal, 2 and up normal.
    BoardSight(int size, std::vector<int> colours, int rotation);
    static BoardSight Of(const game::GameBoardManager& board);

    int size() const { return size_; }
    int rotation() const { return rotation_; }
    int at(int x, int y) const;
    int tiles() const;

    // The longest chain on the board, first tile first; empty when there is no tile.
    std::vector<Cell> LongestChain() const;
    // A chain of one to `maxLength` tiles, grown from a random tile in random directions.
    std::vector<Cell> RandomChain(std::mt19937& rng, int maxLength) const;
    // The board after a swipe turning it by `dir` (+1 or -1) quarters, once the tiles have fallen.
    BoardSight Turned(int dir) const;

  private:
    bool Joins(int chainColour, int colour) const;
    void Longest(std::vector<Cell>& path, int chainColour, std::vector<bool>& used, std::vector<Cell>& best,
                 long& budget) const;

    int size_;
    std::vector<int> colours_;  // [x * size + y]
    int rotation_;              // the board's orientation, 0 to 3
};

}  // namespace app::sim
