#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The rules view: three pages, one shown at a time. It opens on page one each time the menu is
// entered and keeps the page it was left on while the menu lasts. It also offers the battle hints
// again, for the next battle.
class RulesPanel : public engine::Component {
  public:
    engine::GameObject* rulesPageOne = nullptr;
    engine::GameObject* rulesPageTwo = nullptr;
    engine::GameObject* rulesPageThree = nullptr;
    // The words of the control that offers the hints again (set by the scene).
    engine::Text* hintsLabel = nullptr;

    static constexpr const char* kHintsOffer = "Show the battle hints again";
    static constexpr const char* kHintsPromised = "Your next battle shows the hints";

    RulesPanel() = default;
    // The pages are known when the panel is made, so it can open on page one at once.
    RulesPanel(engine::GameObject* one, engine::GameObject* two, engine::GameObject* three)
        : rulesPageOne(one), rulesPageTwo(two), rulesPageThree(three) {}

    void Awake() override;  // page one
    void Start() override;  // the hints control's words
    // Page 1 or 2 as asked; any other number shows page three.
    void SwitchToPage(int pageNum);
    // Bound to the hints control: every battle hint is shown again, in the next battle.
    void ShowHintsAgain();
};

}  // namespace game
