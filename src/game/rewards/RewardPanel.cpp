/*
 * Takes a chest from closed to left behind. Initialise must come before Show: it picks the
 * presentation and sound for the reward and clears the state of the chest before. Show starts the
 * shaking, and OpenChest ends it, plays the reveal and starts SettleReveal, which sets canLeave_
 * once things are still. From then on OpenChest goes to ShowNextReward, which hands control to the
 * visit. Between taps, chestOpen and canLeave_ tell which stage the chest is in.
 */
#include "game/rewards/RewardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementHandler.h"
#include "game/core/DBHandler.h"
#include "game/core/GameData.h"
#include "game/core/PlayerPreferences.h"
#include "game/rewards/IVisitSteps.h"
#include "game/rewards/RewardBase.h"
#include "game/services/AudioHandler.h"

namespace game {

namespace {

constexpr float kBannerSeconds = 1.1f;

}  // namespace

// Falls back to the panel's own object when it has no child. Revealing asks this same object, so
// the banner's tween must be started on it.
engine::GameObject* RewardPanel::tweenOwner() {
    engine::GameObject* first = gameObject()->child(0);
    return first ? first : gameObject();
}

void RewardPanel::Awake() {
    cg = gameObject()->GetComponent<engine::CanvasGroup>();
    if (cg) cg->alpha = 0;
    if (treasureChest) treasureChest->color = engine::Color::Clear();
}

void RewardPanel::SetHint(const char* text) {
    if (tapHint) tapHint->text = text;
}

void RewardPanel::Initialise(GameData& gameData) {
    // Only the first reward in the list is presented; an empty list gives a chest with no reveal.
    reward = gameData.rewards.empty() ? E_Equipment::None : gameData.rewards[0].rewardType;
    chestOpen = false;
    if (treasureChest) treasureChest->sprite = closedChest;
    rewardSound = E_SoundType::RewardSpell;
    isRewardFromAd = gameData.isRewardFromAd;
    if (adRewardImage) adRewardImage->anchoredPosition = kAdBannerStart;
    // A chest without a reveal must not replay the previous chest's one.
    rewardToShow = nullptr;
    // A wait left over from the previous chest would otherwise set canLeave_ on this one.
    StopSequence(settle_);
    settle_ = 0;
    canLeave_ = false;
    SetHint("tap to open");
    SetupReward(gameData);
}

void RewardPanel::SetupReward(GameData& gameData) {
    const PlayerPreferences& pp = *PlayerPreferences::pp;
    if (AchievementHandler::ah && DBHandler::Instance) {
        const Item* weapon = DBHandler::Instance->GetItem(E_Equipment::Sword, pp.weaponLevel);
        const Item* shield = DBHandler::Instance->GetItem(E_Equipment::Shield, pp.shieldLevel);
        // Both items have to be found, as the check takes the two classes together.
        if (weapon && shield)
            AchievementHandler::ah->CheckRewardAchievements(weapon->itemClass, shield->itemClass);
    }
    // The range test compares the new level with the item the visit carried until now.
    auto movedOn = [](int level, const Item* item) {
        return item && (level < item->minLevel || level > item->maxLevel);
    };
    switch (reward) {
        case E_Equipment::Sword:
        case E_Equipment::Shield: {
            const bool sword = reward == E_Equipment::Sword;
            // With a carried weapon whose maxLevel is 10, level 11 counts as new and level 10 as
            // an upgrade. With no carried item the result is an upgrade.
            const bool isNew =
                sword ? movedOn(pp.weaponLevel, gameData.weapon) : movedOn(pp.shieldLevel, gameData.shield);
            rewardToShow = isNew ? newItemReward : itemUpgradeReward;
            rewardSound = isNew ? E_SoundType::RewardWeaponNew : E_SoundType::RewardWeaponUpgrade;
            break;
        }
        case E_Equipment::Location:
            rewardToShow = mapReward;
            rewardSound = E_SoundType::RewardMap;
            break;
        case E_Equipment::Potion:
        case E_Equipment::Shuffle:
        case E_Equipment::Summon:
        case E_Equipment::Annihilate:
            // The sound stays at RewardSpell, which Initialise has already set.
            rewardToShow = spellReward;
            break;
        case E_Equipment::None:
        default:
            return;
    }
    // Comes after the range test, because preparing a new item reloads the visit's items and the
    // old range would be lost.
    if (rewardToShow) rewardToShow->Initialise(gameData);
}

void RewardPanel::Show() {
    if (cg) {
        cg->alpha = 1;
        cg->interactable = true;
        cg->blocksRaycasts = true;
    }
    if (treasureChest) treasureChest->color = engine::Color::White();
    // Ends an earlier shake first, so that two loops never turn the same chest.
    StopSequence(chestShake);
    chestShake = StartSequence(TreasureChestShake());
}

void RewardPanel::Hide() {
    if (!cg) return;
    cg->alpha = 0;
    cg->interactable = false;
    cg->blocksRaycasts = false;
}

// Repeats 0.6 s of shaking and 0.8 s of rest with no end of its own; OpenChest stops it through
// chestShake.
engine::Sequence RewardPanel::TreasureChestShake() {
    engine::RectTransform* rt = treasureChest ? treasureChest->gameObject()->rectTransform() : nullptr;
    if (!rt) co_return;
    float elapsed = 0;
    restingAngle_ = rt->localEulerAngles.z;
    PlaySound(E_SoundType::Skull);
    for (;;) {
        while (elapsed < kBurstSeconds) {
            elapsed += engine::Time::deltaTime();
            const float r = engine::Random::value();
            // With r from 0 to 1 the angle falls between -1.25 and 3.75 degrees, 1.25 at r = 0.5.
            // It replaces the resting angle and is not added to it.
            rt->localEulerAngles.z = kShakeRange * r + kShakeLowest;
            co_await engine::NextFrame{};
        }
        rt->localEulerAngles.z = restingAngle_;
        co_await engine::Seconds(kRestSeconds);
        elapsed = 0;
        PlaySound(E_SoundType::Skull);
    }
}

void RewardPanel::OpenChest() {
    // Has to be tested before the opening steps, or a later tap would replay the sound and the
    // reveal.
    if (chestOpen) {
        if (canLeave_) ShowNextReward();
        return;
    }
    if (treasureChest) treasureChest->sprite = openChest;
    chestOpen = true;
    StopSequence(chestShake);
    chestShake = 0;
    // An open chest stands upright, whatever tilt the last burst left it in.
    if (treasureChest) treasureChest->gameObject()->rectTransform()->localEulerAngles.z = restingAngle_;
    PlaySound(rewardSound);
    if (rewardToShow) rewardToShow->Show();
    ShowAdBanner();
    SetHint("");
    settle_ = StartSequence(SettleReveal());
}

// The reveal's tweens run on the presentation's object and the banner's on the tween owner, so
// both have to be still.
bool RewardPanel::Revealing() {
    const bool reveal = rewardToShow && engine::Tween::IsTweening(*rewardToShow->gameObject());
    return reveal || engine::Tween::IsTweening(*tweenOwner());
}

engine::Sequence RewardPanel::SettleReveal() {
    co_await engine::Seconds(kLeaveGuardSeconds);
    // Starts at the guard time already spent, so the 4 s limit counts from the opening and leaves
    // at most about 3.6 s of polling.
    float waited = kLeaveGuardSeconds;
    while (Revealing() && waited < kRevealLimitSeconds) {
        waited += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    canLeave_ = true;
    SetHint("tap to go on");
}

void RewardPanel::ShowNextReward() {
    // The reveal is put away before leaving: leaving may open the next chest at once, and that
    // chest's reveal must not be the one reset.
    if (rewardToShow) rewardToShow->Reset();
    // Cleared so that a further tap finds no reveal to reset.
    rewardToShow = nullptr;
    if (!visit) return;
    // A map ends the visit; any other reward, or none, leads to the next room.
    if (reward == E_Equipment::Location)
        visit->YouWonDungeon();
    else
        visit->HideRewardPanel();
}

void RewardPanel::ShowAdBanner() {
    if (!isRewardFromAd) return;
    // The elastic ease swings past 1 before it settles, so the banner dips below its final place
    // and springs back.
    engine::Tween::Value(*tweenOwner(), 0, 1, kBannerSeconds, engine::Ease::OutElastic)
        .OnUpdate([this](float v) { OnAdBannerShow(v); });
}

void RewardPanel::OnAdBannerShow(float value) {
    if (adRewardImage)
        adRewardImage->anchoredPosition = {kAdBannerStart.x, kAdBannerStart.y - kAdBannerDrop * value};
}

}  // namespace game
