#pragma once

namespace engine {
class GameObject;
}

namespace game {
class LocationPanel;
}

namespace scenes {

// The location's title card over the whole screen: a parchment card with the location's name,
// its picture and its description on a dark plate, and the button that sets off into the
// first room.
game::LocationPanel* BuildLocationPanel(engine::GameObject* overlay);

}  // namespace scenes
