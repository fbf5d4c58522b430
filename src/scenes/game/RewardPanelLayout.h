#pragma once

namespace engine {
class GameObject;
}

namespace game {
class RewardPanel;
}

namespace scenes {

// The treasure chest over everything: the room's dark, the chest on the floor, the four reveals
// above it, the advert banner waiting above the top edge. A tap anywhere works the chest.
game::RewardPanel* BuildRewardPanel(engine::GameObject* overlay);

}  // namespace scenes
