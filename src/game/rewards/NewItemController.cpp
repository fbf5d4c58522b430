/*
 * Loads, hides and plays the reveal of a new weapon or shield. Initialise fills pictures, name and
 * emblem from the reloaded game data and keeps the found message back in foundTextToShow, which
 * the sequence writes out once the item starts to grow. Show starts that sequence, whose steps
 * begin 0.2 s apart while the earlier tweens still run. It ends in an endless loop that turns the
 * beams, so Reset has to stop it.
 */
#include "game/rewards/NewItemController.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/rewards/BeamRotator.h"

namespace game {

namespace {
constexpr float kGrowSeconds = 1.1f;
constexpr float kStepPause = 0.2f;
constexpr float kItemScale = 1.3f;
constexpr float kDetailSeconds = 0.2f;
// The class emblem shrinks from 8 to 2.6 times its size while it fades in.
constexpr float kEmblemStart = 8.0f;
constexpr float kEmblemShrink = 5.4f;
}  // namespace

void NewItemController::FetchParts() {
    if (lightBeamsRT) beamRotator = lightBeamsRT->gameObject()->GetComponent<BeamRotator>();
    if (itemClassRT) {
        itemClassCG = itemClassRT->gameObject()->GetComponent<engine::CanvasGroup>();
        if (engine::GameObject* first = itemClassRT->gameObject()->child(0))
            itemClassImage = first->GetComponent<engine::Image>();
    }
}

void NewItemController::Initialise(GameData& gameData) {
    // The reload must come before the reads below, or they would show the item carried until now.
    gameData.LoadNewItems();
    // Whatever is not a sword, an empty reward list included, is shown as the shield.
    const bool weapon = !gameData.rewards.empty() && gameData.rewards[0].rewardType == E_Equipment::Sword;
    const Item* item = weapon ? gameData.weapon : gameData.shield;
    if (itemImage) itemImage->sprite = weapon ? gameData.weaponSprite : gameData.shieldSprite;
    if (itemName) itemName->text = item ? item->itemName : "";
    foundTextToShow = item ? item->itemFoundMessage : "";
    if (itemClassImage) itemClassImage->sprite = weapon ? gameData.weaponClass : gameData.shieldClass;
    // Reset would not do here, because it also clears the name just set.
    HideParts();
}

void NewItemController::HideParts() {
    OnShowRaysUpdated(lightBeamsRT, 0);
    OnRewardImgUpdated(itemRT, 0);
    if (foundText) foundText->text.clear();
    // Clear alpha is enough to hide the emblem; its scale is set again by the first update of its
    // tween.
    if (itemClassCG) itemClassCG->alpha = 0;
    if (weaponNameFlagRT) weaponNameFlagRT->sizeDelta = {0, kBannerHeight};
}

void NewItemController::Show() {
    anim = StartSequence(ShowNewItemAnim());
}

void NewItemController::Reset() {
    StopReveal(anim);
    HideParts();
    if (itemName) itemName->text.clear();
}

engine::Sequence NewItemController::ShowNewItemAnim() {
    Animate(0, 1, kGrowSeconds, engine::Ease::OutElastic).OnUpdate([this](float v) {
        OnShowRaysUpdated(lightBeamsRT, v);
    });
    co_await engine::Seconds(kStepPause);
    if (foundText) foundText->text = foundTextToShow;
    Animate(0, kItemScale, kGrowSeconds, engine::Ease::OutElastic).OnUpdate([this](float v) {
        OnRewardImgUpdated(itemRT, v);
    });
    co_await engine::Seconds(kStepPause);
    Animate(0, 1, kDetailSeconds, engine::Ease::InQuart).OnUpdate([this](float v) {
        OnItemBannerImgUpdated(v);
    });
    Animate(0, 1, kDetailSeconds, engine::Ease::InQuart).OnUpdate([this](float v) { OnClassImgUpdated(v); });
    // The turning starts about 0.4 s after Show, with item, banner and emblem still moving, and
    // goes on until StopReveal stops the sequence.
    for (;;) {
        if (beamRotator) beamRotator->RotateBeam();
        co_await engine::NextFrame{};
    }
}

void NewItemController::OnItemBannerImgUpdated(float value) {
    // Only the width follows the value: at 0.5 the banner is 163 wide and still 166 high.
    if (weaponNameFlagRT) weaponNameFlagRT->sizeDelta = {kBannerWidth * value, kBannerHeight};
}

void NewItemController::OnClassImgUpdated(float value) {
    if (itemClassCG) itemClassCG->alpha = value;
    // The emblem shrinks as the value rises: 8 at 0, 5.3 at 0.5 and 2.6 at 1.
    SetScale(itemClassRT, kEmblemStart - kEmblemShrink * value);
}

}  // namespace game
