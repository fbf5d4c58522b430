#pragma once
// The battle board the board tests and the chain bench play on, built from the game and engine
// layers alone: the tile template, the board with its walls and colours, and the two combatants
// with their health bars. It builds what the Game scene builds for the board (same sizes, bodies
// and colours) without its layout around it.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {
class BoardTile;
class Enemy;
class GameBoardManager;
class Player;
class SwipeDetector;
}  // namespace game

namespace testsupport {

struct BoardFixture {
    // The board is drawn at twice its model size, as in the Game scene.
    static constexpr float kBoardScale = 2.0f;

    engine::GameObject* root = nullptr;  // the scaled holder of the board
    game::GameBoardManager* board = nullptr;
    game::Player* player = nullptr;
    game::Enemy* enemy = nullptr;

    // The board at `position` (no parent), then the player and the creature under one object,
    // wired to the board. The caller adds the camera and whatever else the test needs.
    static BoardFixture Build(engine::Vec3 position);

    // The tile template: a switched-off tile under `board` with its picture, a body frozen until
    // placed and a collider taking touches.
    static game::BoardTile* MakeTile(engine::GameObject* board);

    // The swipe strip under a UI parent, anchored at `canvasRect`, with its hint and two arrows.
    static game::SwipeDetector* BuildSwipeArea(engine::GameObject* uiParent, engine::Rect canvasRect);
};

}  // namespace testsupport
