/*
 * Walks a pair of footprints by chaining tweens: FadeFootOut dims the current foot, OnFadedOut
 * moves it while it is invisible and fades it back in, and OnFadedIn changes feet and starts the
 * next step. curFoot, curFootImage and curFootRT always change together, as the callbacks read
 * them to know which foot to work on. Initialise belongs before each walk: curStep stays at
 * totalSteps when a walk ends, and FadeFootOut alone would then give a single step.
 */
#include "game/game_scene/Footsteps.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/services/AudioHandler.h"

namespace game {

namespace {

engine::RectTransform* rect_of(engine::Image* image) {
    return image ? image->gameObject()->rectTransform() : nullptr;
}

}  // namespace

void Footsteps::Awake() {
    leftFootRT = rect_of(leftFootImage);
    rightFootRT = rect_of(rightFootImage);
    curFoot = E_Foot::Left;
    curFootImage = leftFootImage;
    curFootRT = leftFootRT;
}

engine::GameObject* Footsteps::tweenOwner() {
    engine::GameObject* first = gameObject()->child(0);
    return first ? first : gameObject();
}

void Footsteps::Initialise() {
    curStep = 0;
    // A footprint's place on the canvas is its anchored position.
    for (engine::RectTransform* foot : {leftFootRT, rightFootRT})
        if (foot) foot->anchoredPosition = {0, 0};
}

void Footsteps::FadeFootOut() {
    curCol = engine::Color::White();
    engine::Tween::Value(*tweenOwner(), 1, 0, stepTime, engine::Ease::OutCubic)
        .OnUpdate([this](float a) { OnFootAlpha(a); })
        .OnComplete([this] { OnFadedOut(); });
}

void Footsteps::OnFootAlpha(float alpha) {
    curCol.a = alpha;
    if (curFootImage) curFootImage->color = curCol;
}

void Footsteps::OnFadedOut() {
    PlaySound(E_SoundType::Footstep);
    // With five steps, 0 and 4 are short and 1 to 3 long. The starting foot covers 65 + 130 + 65
    // and the other 130 + 130, so both end 260 further on, level again.
    const bool shortStep = curStep == 0 || curStep + 1 == totalSteps;
    if (curFootRT) {
        // Up along the footprint's own y axis, so a turned foot steps where its toes point.
        const engine::Vec2 up =
            engine::Rotate({0, shortStep ? kShortStep : kLongStep}, curFootRT->localEulerAngles.z);
        curFootRT->anchoredPosition = curFootRT->anchoredPosition + up;
    }
    engine::Tween::Value(*tweenOwner(), 0, 1, stepTime, engine::Ease::OutCubic)
        .OnUpdate([this](float a) { OnFootAlpha(a); })
        .OnComplete([this] { OnFadedIn(); });
}

void Footsteps::OnFadedIn() {
    if (curFoot == E_Foot::Left) {
        curFoot = E_Foot::Right;
        curFootImage = rightFootImage;
        curFootRT = rightFootRT;
    } else {
        curFoot = E_Foot::Left;
        curFootImage = leftFootImage;
        curFootRT = leftFootRT;
    }
    curStep += 1;
    if (curStep < totalSteps) FadeFootOut();
}

}  // namespace game
