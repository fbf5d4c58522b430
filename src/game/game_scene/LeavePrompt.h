#pragma once
#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// The question on the room card before the player walks out of the location: yes leaves the
// visit (nothing is saved) to the menu's theme, no goes back to the room. While it is open it
// takes every press.
class LeavePrompt : public engine::Component {
  public:
    engine::CanvasGroup* cg = nullptr;

    void Awake() override;

    void Ask();
    void Yes();
    void No();
    bool IsAsking() const;

  private:
    void SetShown(bool shown);
};

}  // namespace game
