#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {
class Enemy;
class MainGamePanel;
class Player;
}  // namespace game

namespace scenes {

// The creature's attack value on the battle screen.
inline constexpr engine::Color kCreatureAttackColor{0.95f, 0.45f, 0.35f, 1};

// What BuildBattlePanel makes that the rest of the Game scene wires to.
struct BattlePanel {
    game::MainGamePanel* panel = nullptr;
    game::Enemy* enemy = nullptr;
    game::Player* player = nullptr;
    engine::Image* creatureImage = nullptr;
    engine::Image* attackIcon = nullptr;
    engine::Text* attackText = nullptr;
    engine::Image* weaponIcon = nullptr;
    engine::Image* shieldIcon = nullptr;
    engine::Text* weaponLevel = nullptr;
    engine::Text* shieldLevel = nullptr;
};

// The battle screen on the overlay canvas: the creature's panel above the board (its health),
// the player's panel below it (health, level, score, spells, weapon and shield), both sliding in
// from off the screen, and the creature's name, picture and attack, which stay when they leave.
BattlePanel BuildBattlePanel(engine::GameObject* overlay);

}  // namespace scenes
