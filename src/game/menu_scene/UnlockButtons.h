#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// The developer panel: sets location progress directly, to reach any part of the map quickly,
// and reports the last change in a label.
class UnlockButtons : public engine::Component {
  public:
    engine::Text* locationText = nullptr;

    // Below 8: the main locations up to `locID` open with every creature slain once, the rest of
    // 0 to 8 closed and cleared. 8 or 9: that location opens or closes. Saves, then reports.
    void UnlockLocation(int locID);
    void SetLocationText(int locID, bool unlocked);
};

}  // namespace game
