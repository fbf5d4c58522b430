/*
 * Shows a won spell's picture and name. Initialise chooses both from the first reward and hides
 * the reveal, Show starts a sequence that grows the beams and 0.2 s later the picture, and Reset
 * stops the tweens and scales both to nothing. One animation serves the four spells, as only
 * sprite and name differ.
 */
#include "game/rewards/SpellRewardController.h"

#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"

namespace game {

namespace {
constexpr float kGrowSeconds = 1.1f;
constexpr float kStepPause = 0.2f;
constexpr float kSpellScale = 2.3f;
}  // namespace

void SpellRewardController::SetSpell(const engine::Sprite* sprite, const char* name) {
    if (itemImage) itemImage->sprite = sprite;
    if (itemName) itemName->text = name;
}

void SpellRewardController::Initialise(GameData& gameData) {
    const E_Equipment reward = gameData.rewards.empty() ? E_Equipment::None : gameData.rewards[0].rewardType;
    switch (reward) {
        case E_Equipment::Summon:
            SetSpell(summonSprite, "summon");
            break;
        case E_Equipment::Potion:
            SetSpell(healSprite, "potion");
            break;
        case E_Equipment::Shuffle:
            SetSpell(shuhuffleSprite, "shuffle");
            break;
        case E_Equipment::Annihilate:
            SetSpell(annihilateSprite, "annihilate");
            break;
        default:
            break;
    }
    // Reset leaves sprite and name alone, so it can follow the choice above; it also ends a reveal
    // still running.
    Reset();
}

void SpellRewardController::Show() {
    anim = StartSequence(ShowPotionAnim());
}

void SpellRewardController::Reset() {
    // The tweens must be gone before the scales are zeroed, or they would grow the parts again.
    StopReveal(anim);
    OnRewardImgUpdated(rewardRT, 0);
    OnShowRaysUpdated(lightBeamsRT, 0);
}

engine::Sequence SpellRewardController::ShowPotionAnim() {
    Animate(0, 1, kGrowSeconds, engine::Ease::OutElastic).OnUpdate([this](float v) {
        OnShowRaysUpdated(lightBeamsRT, v);
    });
    co_await engine::Seconds(kStepPause);
    // Nothing waits for this tween: the sequence is over at 0.2 s, the picture settles at about
    // 1.3 s.
    Animate(0, kSpellScale, kGrowSeconds, engine::Ease::OutElastic).OnUpdate([this](float v) {
        OnRewardImgUpdated(rewardRT, v);
    });
}

}  // namespace game
