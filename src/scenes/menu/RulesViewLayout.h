#pragma once

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {
class RulesPanel;
}

namespace scenes {

// The rules view: three pages of how the game is played and a button for each page.
struct RulesView {
    engine::CanvasGroup* group = nullptr;
    engine::Button* back = nullptr;
    game::RulesPanel* panel = nullptr;
    engine::Button* pageButtons[3] = {nullptr, nullptr, nullptr};
};
RulesView BuildRulesView(engine::GameObject* canvas);

}  // namespace scenes
