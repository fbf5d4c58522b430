#pragma once
#include <vector>

#include "game/core/DungeonReward.h"
#include "game/core/Enums.h"

namespace game {

// Decides whether a chest waits in a room and what it holds, and applies the reward to the
// profile when it is drawn (the caller saves). Also keeps an advert's reward until it is shown.
class RewardGenerator {
  public:
    RewardGenerator() = delete;

    // Reward of an advert: already in the profile, not yet shown. Not saved.
    static E_Equipment adReward;

    // The chest of a room: empty list = no chest. Random draws in this order: the chest roll,
    // the filter's roll, the pick.
    static std::vector<DungeonReward> GetRewards(const std::vector<E_Equipment>& possibleRewardsList,
                                                 bool locationUnlocked, bool lastBossDefeated,
                                                 bool locationDefeated, int locID);
    static std::vector<DungeonReward> GetRewards(E_Equipment reward);
    static std::vector<DungeonReward> GetAdRewards();
    static std::vector<E_Equipment> GetRewardsForCompletedLocation();
    // Removes (first occurrence only) what the player may not get now. Always draws one roll.
    static void FilterOutRewards(std::vector<E_Equipment>& possibleRewards, int locID);
    // Applies a reward to the profile; fromAd also keeps it pending in adReward.
    static void ActuallyGetRewards(E_Equipment reward, bool fromAd);
};

}  // namespace game
