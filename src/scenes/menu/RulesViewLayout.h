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

// The rules view: three pages of how the game is played and a button for each page; page one
// offers the battle hints again.
struct RulesView {
    engine::CanvasGroup* group = nullptr;
    engine::Button* back = nullptr;
    game::RulesPanel* panel = nullptr;
    engine::Button* pageButtons[3] = {nullptr, nullptr, nullptr};
    engine::Button* hintsAgain = nullptr;  // on page one, under its sections
};
RulesView BuildRulesView(engine::GameObject* canvas);

}  // namespace scenes
