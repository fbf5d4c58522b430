/*
 * Holds a copy of a board's grid with its orientation, so chains and turns can be tried without
 * touching the live board. Turned hands back a new sight, so turns can be stacked to look further
 * ahead.
 */
#include "app/sim/BoardSight.h"

#include <algorithm>

#include "game/board/GameBoardManager.h"

namespace app::sim {

using game::BoardGrid;

BoardSight::BoardSight(int size, std::vector<int> colours, int rotation)
    : BoardSight(BoardGrid(size, std::move(colours)), rotation) {}

// Brings the rotation into 0 to 3, negative ones too: -1 becomes (-1 + 4) % 4 = 3, and 5 becomes
// 1.
BoardSight::BoardSight(BoardGrid grid, int rotation)
    : grid_(std::move(grid)), rotation_(((rotation % 4) + 4) % 4) {}

BoardSight BoardSight::Of(const game::GameBoardManager& board) {
    return BoardSight(board.Grid(), static_cast<int>(board.boardRotation));
}

std::vector<Cell> BoardSight::RandomChain(std::mt19937& rng, int maxLength) const {
    std::vector<Cell> starts;
    for (int x = 0; x < size(); ++x)
        for (int y = 0; y < size(); ++y)
            if (const int c = at(x, y); c != kEmpty && c != kBlocking) starts.push_back({x, y});
    if (starts.empty()) return {};
    std::vector<Cell> chain{starts[std::uniform_int_distribution<std::size_t>(0, starts.size() - 1)(rng)]};
    // A maxLength below 1 counts as 1, which keeps the distribution's bounds in order.
    const int length = std::uniform_int_distribution<int>(1, std::max(1, maxLength))(rng);
    int chainColour = at(chain[0].x, chain[0].y);
    while (static_cast<int>(chain.size()) < length) {
        std::vector<Cell> next;
        for (const Cell n : grid_.Neighbours(chain.back()))
            if (BoardGrid::Joins(chainColour, grid_.at(n)) &&
                std::find(chain.begin(), chain.end(), n) == chain.end())
                next.push_back(n);
        if (next.empty()) break;
        chain.push_back(next[std::uniform_int_distribution<std::size_t>(0, next.size() - 1)(rng)]);
        // Neighbours are matched against the chain's colour, not the last tile's, so it is worked
        // out anew after each tile.
        chainColour = BoardGrid::ChainColourAfter(chainColour, at(chain.back().x, chain.back().y));
    }
    return chain;
}

BoardSight BoardSight::Turned(int dir) const {
    const game::E_BoardRotation turned = game::Rotate(static_cast<game::E_BoardRotation>(rotation_), dir);
    BoardGrid fallen = grid_;
    fallen.Fall(turned);
    return BoardSight(std::move(fallen), static_cast<int>(turned));
}

}  // namespace app::sim
