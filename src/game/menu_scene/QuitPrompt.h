#pragma once
#include "game/core/YesNoPrompt.h"

namespace game {

class MenuHandler;

// The question on the main menu before the game closes: yes saves and quits as the menu's own
// way out does, no stays on the menu.
class QuitPrompt : public YesNoPrompt {
  public:
    MenuHandler* menu = nullptr;

  protected:
    void OnYes() override;
};

}  // namespace game
