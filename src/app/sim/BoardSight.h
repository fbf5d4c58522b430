#pragma once
#include <random>
#include <vector>

#include "game/board/BoardGrid.h"

namespace game {
class GameBoardManager;
}

namespace app::sim {

// A cell of the board model, column x and row y.
using Cell = game::BoardCell;

// The board as the player reads it: which colour lies in which cell, and what chains it holds,
// by the board's own rules. Also imagines a quarter turn: the tiles falling toward the new bottom.
class BoardSight {
  public:
    static constexpr int kEmpty = game::BoardGrid::kEmpty;
    static constexpr int kBlocking = game::BoardGrid::kBlocking;
    static constexpr int kUniversal = game::BoardGrid::kUniversal;

    // Colours by index into the board's colour list: 0 blocking, 1 universal, 2 and up normal.
    BoardSight(int size, std::vector<int> colours, int rotation);
    BoardSight(game::BoardGrid grid, int rotation);
    static BoardSight Of(const game::GameBoardManager& board);

    int size() const { return grid_.size(); }
    int rotation() const { return rotation_; }
    int at(int x, int y) const { return grid_.at(x, y); }
    int tiles() const { return grid_.tiles(); }

    // The longest chain on the board, first tile first; empty when there is no tile.
    std::vector<Cell> LongestChain() const { return grid_.LongestChain(); }
    // A chain of one to `maxLength` tiles, grown from a random tile in random directions.
    std::vector<Cell> RandomChain(std::mt19937& rng, int maxLength) const;
    // The board after a swipe turning it by `dir` (+1 or -1) quarters, once the tiles have fallen.
    BoardSight Turned(int dir) const;

  private:
    game::BoardGrid grid_;
    int rotation_;  // the board's orientation, 0 to 3
};

}  // namespace app::sim
