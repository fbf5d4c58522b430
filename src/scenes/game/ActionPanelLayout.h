#pragma once

namespace engine {
class GameObject;
}

namespace game {
class ActionPanel;
}

namespace scenes {

// The spell confirmation panel over the board: the spell's picture, name, description and
// question, with yes and no buttons.
game::ActionPanel* BuildActionPanel(engine::GameObject* overlay);

}  // namespace scenes
