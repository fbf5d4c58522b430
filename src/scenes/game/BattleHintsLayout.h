#pragma once

namespace engine {
class GameObject;
}

namespace game {
class BattleHints;
}

namespace scenes {

// The hint card of a battle that teaches, over the creature's picture where it covers nothing that
// takes a press, and the gold outlines that point at what each hint speaks of: the tiles, the
// player's health, the swipe strip's arrows, the spell buttons.
game::BattleHints* BuildBattleHints(engine::GameObject* overlay);

}  // namespace scenes
