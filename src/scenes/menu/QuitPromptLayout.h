#pragma once

namespace engine {
class GameObject;
}

namespace game {
class MenuHandler;
class QuitPrompt;
}  // namespace game

namespace scenes {

// "Leave the game?" with yes and no, over everything on the main menu. Starts hidden.
game::QuitPrompt* BuildQuitPrompt(engine::GameObject* canvas, game::MenuHandler* menu);

}  // namespace scenes
