#pragma once
// The battle board the board tests and the chain bench play on, built from the game and engine
// layers alone: the board's own templates (the ones the Game scene builds it from) and the two
// combatants with their health bars, without the scene's layout around them.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/board/BoardTemplates.h"

namespace game {
class Enemy;
class GameBoardManager;
class Player;
}  // namespace game

namespace testsupport {

struct BoardFixture {
    engine::GameObject* root = nullptr;  // the scaled holder of the board
    game::GameBoardManager* board = nullptr;
    game::Player* player = nullptr;
    game::Enemy* enemy = nullptr;

    // The board at `position` (no parent), then the player and the creature under one object,
    // wired to the board. The caller adds the camera and whatever else the test needs.
    static BoardFixture Build(engine::Vec3 position);
};

}  // namespace testsupport
