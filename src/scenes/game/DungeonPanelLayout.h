#pragma once

namespace engine {
class GameObject;
}

namespace game {
class DungeonPanel;
}

namespace scenes {

// The room card over the whole screen: the room's picture in a frame, the flavour text, the bar
// of how far the player has come, the walking footprints, the button that enters the room, and
// a leave control in the corner that asks before it takes the player out of the location.
game::DungeonPanel* BuildDungeonPanel(engine::GameObject* overlay);

}  // namespace scenes
