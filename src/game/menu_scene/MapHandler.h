#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/core/IShowHideable.h"

namespace engine {
class GameObject;
}

namespace game {

class MapLocationUnlocked;

// The world map's markers as a group: reset before the map is entered, popped in at scattered
// moments once it is on screen, frozen when it is left.
class MapHandler : public engine::Component, public IShowHideable {
  public:
    std::vector<MapLocationUnlocked*> mapLocations;  // one per location, in authored order

    // A road drawn on the chart between two locations (indices 0..9): there only while both are
    // open, so that no road leads to a place the player may not know of yet.
    struct Road {
        engine::GameObject* road = nullptr;
        int from = 0;
        int to = 0;
    };
    std::vector<Road> roads;

    // Every marker back to scale 0, markers of closed locations switched off, and the roads that
    // lead to them.
    void Initialise();
    void Initialise(GameData& gameData) override;  // nothing to do
    // Every marker pops in after its own random delay of up to a second.
    void Show() override;
    void ShowImed();
    // Stops every marker's animation where it is.
    void Hide() override;
};

}  // namespace game
