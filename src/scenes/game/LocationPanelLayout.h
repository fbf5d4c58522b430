#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {
class LocationPanel;
}

namespace scenes {

// The plate under the description: its edge and its fill.
inline constexpr engine::Color kTitlePlateEdgeColor{0.36f, 0.27f, 0.16f, 1};
inline constexpr engine::Color kTitlePlateColor{0.11f, 0.085f, 0.07f, 1};

// The location's title card over the whole screen: a parchment card with the location's name,
// its picture and its description on a dark plate, and the button that sets off into the
// first room.
game::LocationPanel* BuildLocationPanel(engine::GameObject* overlay);

}  // namespace scenes
