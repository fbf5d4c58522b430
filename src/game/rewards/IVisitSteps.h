#pragma once

namespace game {

// The visit's next step, as the chest panel and the level-up panel ask for it when they are done:
// the next dungeon room, or, after a map, the way back to the menu. The visit's controller, a
// floor above, fills this in; the scene hands it to the panels.
class IVisitSteps {
  public:
    virtual ~IVisitSteps() = default;
    // Shows a new dungeon room.
    virtual void GoToNextLocation() = 0;
    // Hides the chest panel and shows a new dungeon room.
    virtual void HideRewardPanel() = 0;
    // A map was found: the visit ends and the menu loads.
    virtual void YouWonDungeon() = 0;
};

}  // namespace game
