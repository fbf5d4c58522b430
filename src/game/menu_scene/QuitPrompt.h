#pragma once
#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class MenuHandler;

// The question on the main menu before the game closes: yes saves and quits as the menu's own
// way out does, no stays on the menu. While it is open it takes every press.
class QuitPrompt : public engine::Component {
  public:
    engine::CanvasGroup* cg = nullptr;
    MenuHandler* menu = nullptr;

    void Awake() override;

    void Ask();
    void Yes();
    void No();
    bool IsAsking() const;

  private:
    void SetShown(bool shown);
};

}  // namespace game
