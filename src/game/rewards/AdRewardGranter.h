#pragma once
#include "game/services/IAdRewardGranter.h"

namespace game {

// The chest rules' side of an advert's pay-out: the reward is applied as a chest's would be and
// waits as the advert reward that the next chest presents.
class AdRewardGranter : public IAdRewardGranter {
  public:
    // The one granter the advert service is handed; it holds no state of its own.
    static AdRewardGranter& Shared();

    void GrantAdReward(E_Equipment reward) override;
};

}  // namespace game
