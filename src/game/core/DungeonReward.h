#pragma once
#include "game/core/Enums.h"

namespace game {

// One reward of a treasure chest.
struct DungeonReward {
    E_Equipment rewardType = E_Equipment::None;

    friend bool operator==(const DungeonReward&, const DungeonReward&) = default;
};

}  // namespace game
