#pragma once
#include "game/core/Enums.h"

namespace game {

// Gives the player what a watched advert paid for. The advert service only knows that a video paid
// out; the chest rules, a floor above, decide what that means for the profile and fill this in.
class IAdRewardGranter {
  public:
    virtual ~IAdRewardGranter() = default;
    // Applies `reward` to the profile at once and keeps it for the next chest to present.
    virtual void GrantAdReward(E_Equipment reward) = 0;
};

}  // namespace game
