#pragma once
// What a test's finger needs to play a board it did not lay out: the longest chain on it, and
// whether the board model still holds together.
#include <string>
#include <vector>

namespace game {
class BoardTile;
class GameBoardManager;
}  // namespace game

namespace testsupport {

// The longest run of same-coloured orthogonal neighbours on the board (searched eight tiles
// deep, plenty for a 5 x 5 board), from its first tile to its last; empty for an empty board.
std::vector<game::BoardTile*> LongestChain(const game::GameBoardManager& board);

// The first way the board model has come apart, or empty when it holds: every tile in one
// cell or in the pool, never both, none lost, placed tiles knowing their cell, pooled tiles
// switched off, and a chain being drawn made of tiles on the board.
std::string BoardFault(const game::GameBoardManager& board);

}  // namespace testsupport
