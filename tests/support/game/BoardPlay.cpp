/*
 * Searches a board for its longest chain and checks the board model for contradictions, reading
 * the grid through TileAt. The search tries each tile as a start and shares one best result among
 * them. The check returns at the first fault, so one fault can hide others.
 */
#include "support/game/BoardPlay.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"

namespace testsupport {

namespace {

// Depth-first search with backtracking: path must hold its starting tile and has its original
// content again on return. Only a strictly longer path replaces best, so the first of equal length
// wins. With just three matching tiles at x 0 to 2 of a row, the start at x 0 records 3 and the
// equal path from x 2 changes nothing.
void longest_from(const game::GameBoardManager& board, std::vector<game::BoardTile*>& path,
                  std::vector<game::BoardTile*>& best) {
    if (path.size() > best.size()) best = path;
    if (path.size() >= 8) return;
    const game::BoardTile* last = path.back();
    const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : dirs) {
        // Edge tiles ask for coordinates such as -1 here, so TileAt has to return null outside the
        // grid.
        game::BoardTile* next = board.TileAt(last->X() + d[0], last->Y() + d[1]);
        if (!next || !(next->Color() == path.front()->Color())) continue;
        if (std::find(path.begin(), path.end(), next) != path.end()) continue;
        path.push_back(next);
        longest_from(board, path, best);
        path.pop_back();
    }
}

}  // namespace

std::vector<game::BoardTile*> LongestChain(const game::GameBoardManager& board) {
    std::vector<game::BoardTile*> best;
    const int n = game::GameBoardManager::BOARD_SIZE;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            game::BoardTile* start = board.TileAt(x, y);
            if (!start) continue;
            std::vector<game::BoardTile*> path{start};
            longest_from(board, path, best);
        }
    return best;
}

std::string BoardFault(const game::GameBoardManager& board) {
    std::map<const game::BoardTile*, int> seen;
    const int s = game::GameBoardManager::BOARD_SIZE;
    if (static_cast<int>(board.boardTilesArray.size()) != s) return "the grid is not the board's size";
    for (int x = 0; x < s; ++x)
        for (int y = 0; y < s; ++y)
            if (const game::BoardTile* t = board.TileAt(x, y)) {
                if (seen[t]++ != 0) return "a tile in two cells";
                if (t->X() != x || t->Y() != y) return "a tile that does not know its cell";
                if (t->isTileOff) return "a switched-off tile on the board";
            }
    for (const game::BoardTile* t : board.turnedOffTiles) {
        if (seen[t]++ != 0) return "a pooled tile also on the board or pooled twice";
        if (!t->isTileOff) return "a pooled tile still switched on";
    }
    for (int i = 0; i < board.gameObject()->childCount(); ++i) {
        const auto* t = board.gameObject()->child(i)->GetComponent<game::BoardTile>();
        if (!t) continue;
        // Walking the board object's children finds a tile that both the grid and the pool have
        // dropped.
        if (seen.count(t) != 1) return "a tile neither on the board nor in the pool";
        // Off and active must be opposites, so equal values are the fault.
        if (t->isTileOff == t->gameObject()->activeSelf())
            return "a tile shown while off, or hidden while on";
    }
    if (!board.gameEnded)
        for (const game::BoardTile* t : board.connectedList)
            if (board.TileAt(t->X(), t->Y()) != t) return "a chain tile that is not on the board";
    return "";
}

}  // namespace testsupport
