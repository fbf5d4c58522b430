#pragma once
#include "game/core/YesNoPrompt.h"

namespace game {

// The question on the room card before the player walks out of the location: yes leaves the
// visit (nothing is saved) to the menu's theme, no goes back to the room.
class LeavePrompt : public YesNoPrompt {
  protected:
    void OnYes() override;
};

}  // namespace game
