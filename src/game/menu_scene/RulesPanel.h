#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// The rules view: three pages, one shown at a time. It opens on page one each time the menu is
// entered and keeps the page it was left on while the menu lasts.
class RulesPanel : public engine::Component {
  public:
    engine::GameObject* rulesPageOne = nullptr;
    engine::GameObject* rulesPageTwo = nullptr;
    engine::GameObject* rulesPageThree = nullptr;

    RulesPanel() = default;
    // The pages are known when the panel is made, so it can open on page one at once.
    RulesPanel(engine::GameObject* one, engine::GameObject* two, engine::GameObject* three)
        : rulesPageOne(one), rulesPageTwo(two), rulesPageThree(three) {}

    void Awake() override;  // page one
    // Page 1 or 2 as asked; any other number shows page three.
    void SwitchToPage(int pageNum);
};

}  // namespace game
