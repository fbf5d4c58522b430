#pragma once

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class ScrollRect;
}  // namespace engine

namespace game {
class QuestPanel;
}

namespace scenes {

// The quests view: the quest list on a scrolling sheet of parchment and the button that opens
// the game-services achievements list.
struct QuestsView {
    engine::CanvasGroup* group = nullptr;
    engine::Button* back = nullptr;
    game::QuestPanel* panel = nullptr;
    engine::Button* achievements = nullptr;
    engine::ScrollRect* list = nullptr;
};
QuestsView BuildQuestsView(engine::GameObject* canvas);

}  // namespace scenes
