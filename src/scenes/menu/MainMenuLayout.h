#pragma once

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace scenes {

// The main menu's parts that the menu controller drives or wires.
struct MainMenuView {
    engine::CanvasGroup* group = nullptr;
    engine::Text* level = nullptr;
    engine::Button* play = nullptr;
    engine::Button* quests = nullptr;
    engine::Button* gallery = nullptr;
    engine::Button* rules = nullptr;
    engine::Button* settings = nullptr;
    engine::Button* exit = nullptr;
    engine::Button* developer = nullptr;  // only in a developer start
};

// The main menu: the title, the player's level, the way onto the map, the four side views and
// the way out; with `developer`, a corner button for the developer panel.
MainMenuView BuildMainMenu(engine::GameObject* canvas, bool developer);

}  // namespace scenes
