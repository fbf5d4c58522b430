/*
 * Draws a room's chest and books its content into the player's profile. The main GetRewards first
 * hands out a pending advert reward, then rolls for a chest, filters the candidates, picks one and
 * applies it through ActuallyGetRewards. The one-argument GetRewards only wraps a reward in a list
 * and changes nothing. The static adReward links the advert path, which sets it, to the two
 * methods that take and clear it.
 */
#include "game/rewards/RewardGenerator.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/Saturating.h"

namespace game {

E_Equipment RewardGenerator::adReward = E_Equipment::None;

std::vector<DungeonReward> RewardGenerator::GetRewards(const std::vector<E_Equipment>& possibleRewardsList,
                                                       bool locationUnlocked, bool lastBossDefeated,
                                                       bool locationDefeated, int locID) {
    // An advert's reward is already in the profile: show it, never apply it twice.
    if (adReward != E_Equipment::None) {
        // Copied before the field is cleared, so the reward is presented once; this path returns
        // before any random draw.
        const E_Equipment reward = adReward;
        adReward = E_Equipment::None;
        return GetRewards(reward);
    }

    const int roll = engine::Random::Range(0, 100);
    const bool locationFinished = locationUnlocked || lastBossDefeated;
    // A roll of 69 or less means no chest and 70 or more means one, but a finished location gets
    // its chest whatever the roll.
    if (roll <= 69 && !locationFinished) return {};

    std::vector<E_Equipment> candidates =
        locID <= 7 && locationDefeated ? GetRewardsForCompletedLocation() : possibleRewardsList;

    // The map skips both the filter and ActuallyGetRewards, so it leaves the profile as it was.
    if (locationFinished) return GetRewards(E_Equipment::Location);

    FilterOutRewards(candidates, locID);
    // A room that passed the chest roll still has no chest when the filter leaves nothing to
    // offer.
    if (candidates.empty()) return {};

    const E_Equipment reward = engine::Random::Pick(candidates);
    ActuallyGetRewards(reward, false);
    return GetRewards(reward);
}

std::vector<DungeonReward> RewardGenerator::GetRewards(E_Equipment reward) {
    return {DungeonReward{reward}};
}

// Takes the pending reward and clears it, so a second call returns an empty list until another
// advert pays out.
std::vector<DungeonReward> RewardGenerator::GetAdRewards() {
    if (adReward == E_Equipment::None) return {};
    const E_Equipment reward = adReward;
    adReward = E_Equipment::None;
    return GetRewards(reward);
}

std::vector<E_Equipment> RewardGenerator::GetRewardsForCompletedLocation() {
    return {E_Equipment::Potion,     E_Equipment::Summon, E_Equipment::Shuffle,
            E_Equipment::Annihilate, E_Equipment::Sword,  E_Equipment::Shield};
}

void RewardGenerator::FilterOutRewards(std::vector<E_Equipment>& possibleRewards, int locID) {
    const int r = engine::Random::Range(0, 100);
    const PlayerPreferences& p = *PlayerPreferences::pp;

    auto removeFirst = [&](E_Equipment value) {
        // The end check is needed because erasing at end() is undefined, and a value may be
        // missing from the list.
        auto it = std::find(possibleRewards.begin(), possibleRewards.end(), value);
        if (it != possibleRewards.end()) possibleRewards.erase(it);
    };

    // A spell is offered only while none of it is in stock.
    if (p.actions[kSlotPotion] >= 1) removeFirst(E_Equipment::Potion);
    if (p.actions[kSlotShuffle] >= 1) removeFirst(E_Equipment::Shuffle);
    if (p.actions[kSlotSummon] >= 1) removeFirst(E_Equipment::Summon);
    if (p.actions[kSlotAnnihilate] >= 1) removeFirst(E_Equipment::Annihilate);

    // Both items share the same roll, so they are withheld together.
    const bool itemsWithheld = r < locID + 5;
    // The sword also drops out at level 80 in locations up to 4, at 130 anywhere, or when it leads
    // the shield by 8: weapon 20 with shield 12 removes it, with shield 13 it stays. The shield's
    // early cap is 70.
    if ((locID <= 4 && p.weaponLevel >= 80) || itemsWithheld || p.weaponLevel >= 130 ||
        Difference(p.weaponLevel, p.shieldLevel) >= 8)
        removeFirst(E_Equipment::Sword);
    if ((locID <= 4 && p.shieldLevel >= 70) || itemsWithheld || p.shieldLevel >= 130 ||
        Difference(p.shieldLevel, p.weaponLevel) >= 8)
        removeFirst(E_Equipment::Shield);
}

void RewardGenerator::ActuallyGetRewards(E_Equipment reward, bool fromAd) {
    if (fromAd) adReward = reward;
    PlayerPreferences& p = *PlayerPreferences::pp;
    switch (reward) {
        case E_Equipment::Sword:
            Increment(p.weaponLevel);
            break;
        case E_Equipment::Shield:
            Increment(p.shieldLevel);
            break;
        case E_Equipment::Potion:
            Increment(p.actions[kSlotPotion]);
            break;
        case E_Equipment::Shuffle:
            Increment(p.actions[kSlotShuffle]);
            break;
        case E_Equipment::Summon:
            Increment(p.actions[kSlotSummon]);
            break;
        case E_Equipment::Annihilate:
            Increment(p.actions[kSlotAnnihilate]);
            break;
        // Neither has a level or a stock in the profile to raise.
        case E_Equipment::Location:
        case E_Equipment::None:
            break;
    }
}

}  // namespace game
