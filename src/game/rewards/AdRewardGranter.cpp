/*
 * Passes an advert's reward to RewardGenerator, which applies it at once and keeps it pending for
 * display.
 */
#include "game/rewards/AdRewardGranter.h"

#include "game/rewards/RewardGenerator.h"

namespace game {

AdRewardGranter& AdRewardGranter::Shared() {
    static AdRewardGranter granter;
    return granter;
}

void AdRewardGranter::GrantAdReward(E_Equipment reward) {
    RewardGenerator::ActuallyGetRewards(reward, true);
}

}  // namespace game
