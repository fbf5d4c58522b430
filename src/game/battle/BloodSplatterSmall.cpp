/*
 * Shows a blood drop that bursts in at full strength and fades within a second. Start and the end
 * of each fade both go through ResetValues, so the place and angle of the next drop are already
 * chosen, unseen, before PlayAnim is called.
 */
#include "game/battle/BloodSplatterSmall.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

void BloodSplatterSmall::Awake() {
    if (auto* drop = gameObject()->child(0)) {
        // References set beforehand win; the child fills in just those still null.
        if (!bloodTransform) bloodTransform = drop->rectTransform();
        if (!bloodImage) bloodImage = drop->GetComponent<engine::Image>();
    }
}

void BloodSplatterSmall::Start() {
    ResetValues();
}

void BloodSplatterSmall::ResetValues() {
    colToChange = engine::Color::White();
    if (bloodImage) bloodImage->color = engine::Color::Clear();
    if (bloodTransform) {
        const float x = engine::Random::Range(-50.0f, 50.0f);
        const float y = engine::Random::Range(-50.0f, 50.0f);
        bloodTransform->anchoredPosition = {x, y};
        bloodTransform->localEulerAngles = {0, 0, engine::Random::Range(0.0f, 360.0f)};
    }
}

void BloodSplatterSmall::PlayAnim() {
    if (!bloodImage) return;
    // OutQuint falls fast at first: the value is 255 * (1 - t)^5, which passes 1 at about t =
    // 0.67, so the visible fade takes up the last third.
    engine::Tween::Value(*bloodImage->gameObject(), 255, 0, 1, engine::Ease::OutQuint)
        .OnUpdate([this](float v) {
            // The fade runs on a 0..255 scale; the drop stays opaque until it drops below 1.
            colToChange.a = v;
            engine::Color shown = colToChange;
            shown.a = std::min(v, 1.0f);
            bloodImage->color = shown;
        })
        .OnComplete([this] { ResetValues(); });
}

}  // namespace game
