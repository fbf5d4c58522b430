#pragma once

namespace engine {
class GameObject;
}

namespace game {
class LevelUpPanel;
}

namespace scenes {

// The level-up celebration over everything: four spears and the flag with the level number
// below a laurel. Starts clear and takes no touches.
game::LevelUpPanel* BuildLevelUpPanel(engine::GameObject* overlay);

}  // namespace scenes
