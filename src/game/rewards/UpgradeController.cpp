/*
 * Reveals an upgrade in timed steps. Initialise chooses the picture and word and blanks the view,
 * then Show starts the sequence and keeps its handle so that Reset can stop it.
 */
#include "game/rewards/UpgradeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"

namespace game {

namespace {
constexpr float kGrowSeconds = 1.1f;
constexpr float kStepPause = 0.2f;
constexpr float kItemScale = 1.3f;
}  // namespace

void UpgradeController::FetchParts() {
    if (itemImage) itemRT = itemImage->gameObject()->rectTransform();
}

void UpgradeController::Initialise(GameData& gameData) {
    // Anything but a sword as the first reward, an empty list included, shows the shield.
    const bool weapon = !gameData.rewards.empty() && gameData.rewards[0].rewardType == E_Equipment::Sword;
    if (itemImage) itemImage->sprite = weapon ? gameData.weaponSprite : gameData.shieldSprite;
    kindToShow_ = weapon ? weaponWord : shieldWord;
    Reset();
}

void UpgradeController::Show() {
    anim = StartSequence(ShowBasicItemUpgradeAnim());
}

void UpgradeController::Reset() {
    // Stopping comes before the clearing, as a reveal still running could write the texts again.
    StopReveal(anim);
    if (dmgBonusText) dmgBonusText->text.clear();
    if (itemKindText) itemKindText->text.clear();
    OnRewardImgUpdated(itemRT, 0);
    OnShowRaysUpdated(lightBeamsRT, 0);
}

engine::Sequence UpgradeController::ShowBasicItemUpgradeAnim() {
    // The tweens are not awaited, so they overlap: rays start at 0 s, the item at 0.2 s, and the
    // texts appear at 0.4 s while both 1.1 s tweens still run.
    Animate(0, 1, kGrowSeconds, engine::Ease::OutElastic).OnUpdate([this](float v) {
        OnShowRaysUpdated(lightBeamsRT, v);
    });
    co_await engine::Seconds(kStepPause);
    Animate(0, kItemScale, kGrowSeconds, engine::Ease::OutElastic).OnUpdate([this](float v) {
        OnRewardImgUpdated(itemRT, v);
    });
    co_await engine::Seconds(kStepPause);
    if (dmgBonusText) dmgBonusText->text = "+1";
    if (itemKindText) itemKindText->text = kindToShow_;
}

}  // namespace game
