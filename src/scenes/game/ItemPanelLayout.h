#pragma once

namespace engine {
class GameObject;
}

namespace game {
class ItemPanel;
}

namespace scenes {

struct BattlePanel;

// The equipped-item panel over the board: the weapon's or shield's picture, class, name,
// description and level bar, and a close button. It keeps the battle panel's small weapon and
// shield icons and levels up to date.
game::ItemPanel* BuildItemPanel(engine::GameObject* overlay, const BattlePanel& battle);

}  // namespace scenes
