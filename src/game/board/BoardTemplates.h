#pragma once
// The board's templates, as the Game scene and the board's tests build them: the tile, the board
// with its walls and colours, and the swipe strip.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class BoardTile;
class GameBoardManager;
class SwipeDetector;

// The board is drawn at this scale in the world: with the default camera (orthographicSize 9.6,
// 100 canvas units per world unit) a 5 x 5 board of 0.88-unit tiles spans 4.4 * 2 = 8.8 world
// units, 880 of the 1080 canvas units; with its walls 9.8 units.
inline constexpr float kBoardScale = 2.0f;

// What BuildBoardRig makes.
struct BoardRig {
    engine::GameObject* root = nullptr;   // scaled holder of the board, placed by the caller
    engine::GameObject* board = nullptr;  // the turning board, carrying the GameBoardManager
    GameBoardManager* manager = nullptr;
};

// A fresh tile under `parent` (the board): a world object with a rigid body (frozen until
// placed) and a box collider taking touches, and a first child with the tile's picture.
BoardTile* MakeBoardTile(engine::GameObject* parent);

// Builds the board under `parent`: a holder at `position` scaled by kBoardScale, the board
// object with its controller, its tile template, the colour list, the four static walls and
// the decoration behind the tiles. The caller sets the controller's `player` and `enemy`.
BoardRig BuildBoardRig(engine::GameObject* parent, engine::Vec3 position = {0, 0, 0});

// The swipe area under a UI parent: an invisible strip taking presses (anchored at the given
// canvas rectangle, which must not cover the tiles) and the swipe hint with its two arrows.
SwipeDetector* BuildSwipeArea(engine::GameObject* uiParent, engine::Rect canvasRect);

}  // namespace game
