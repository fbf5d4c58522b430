#pragma once
#include "engine/core/Math.h"
#include "game/board/BoardTemplates.h"
#include "game/board/BoardTile.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes {

// Where the board sits on the 1080 x 1920 canvas.
inline constexpr float kBoardCentreY = 1000;  // canvas y of the board's centre
// Where the tiles of the largest board end: its five cells centred on the board's centre.
inline constexpr float kTilesHalfSpan = 2.5f * game::BoardTile::TILE_SIZE * game::kBoardScale * 100;
inline constexpr float kTilesBottom = kBoardCentreY - kTilesHalfSpan;
// The swipe strip lies right under the tiles, never on them, a thumb's breadth tall; it covers
// only the player's health row, which takes no presses.
inline constexpr float kSwipeHeight = 190;

// The canvas behind the board: the night, the dungeon gate and the well the board sits in.
void BuildBackground(engine::Scene& scene);

// The board in the world, centred on kBoardCentreY. The caller sets its `player` and `enemy`.
game::BoardRig BuildBoard(engine::Scene& scene);

// The swipe strip under the tiles, on the overlay canvas.
void BuildSwipeStrip(engine::GameObject* overlay);

// The strip's lasting mark, under the swipe hint of the first battle: a faint band with a turn
// arrow at each end, on the bottom panel (`botPanel`, laid out from the canvas's bottom edge),
// so that it comes and goes with the panel. It takes no presses.
void MarkSwipeStrip(engine::GameObject* botPanel);

// While a panel over the board is open, a swipe must not turn the board underneath it: the
// panel covers the swipe strip with an invisible guard, which blocks only while it shows.
// `panelRoot` is centred on the board.
void GuardSwipeStrip(engine::GameObject* panelRoot);

}  // namespace scenes
