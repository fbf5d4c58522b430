/*
 * Gives the reveals their common start, scaling and stopping, with tweens placed on the
 * component's own object so that one call ends them together.
 */
#include "game/rewards/RewardBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {
constexpr float kBeamScale = 1.6f;
}

void RewardBase::Start() {
    // Parts are fetched first because Reset hides through the pointers found here.
    FetchParts();
    Reset();
}

engine::Tween& RewardBase::Animate(float from, float to, float seconds, engine::Ease ease) {
    return engine::Tween::Value(*gameObject(), from, to, seconds, ease);
}

void RewardBase::SetScale(engine::RectTransform* rt, float value) {
    if (rt) rt->localScale = {value, value, value};
}

void RewardBase::OnShowRaysUpdated(engine::RectTransform* beams, float value) {
    SetScale(beams, kBeamScale * value);
}

void RewardBase::OnRewardImgUpdated(engine::RectTransform* picture, float value) {
    SetScale(picture, value);
}

void RewardBase::StopReveal(engine::SequenceHandle& anim) {
    engine::Tween::StopAll(*gameObject());
    StopSequence(anim);
    // The handle is the caller's own, passed by reference, so it no longer names the stopped
    // sequence.
    anim = 0;
}

}  // namespace game
