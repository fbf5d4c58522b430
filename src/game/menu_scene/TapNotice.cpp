/*
 * Shows one short line near a marker for a while. Say places it, sets the words and restarts a
 * sequence that times the fade-in, the hold and the fade-out, while tweens on one host object
 * drive the alpha through SetAlpha. line_ is emptied when the fade-out completes.
 */
#include "game/menu_scene/TapNotice.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

void TapNotice::Awake() {
    SetAlpha(0);
}

void TapNotice::Say(const std::string& line, const engine::RectTransform* near) {
    PlaceNear(near);
    line_ = line;
    if (message) message->text = line;
    // An old fade-out left running would pull against the new fade-in and then empty line_ under
    // the new text.
    engine::Tween::StopAll(*TweenHost());
    if (run_ != 0) StopSequence(run_);
    // Starts from the present alpha, so a second tap while the line is at 0.6 fades from 0.6 to 1
    // without a blink.
    run_ = StartSequence(ShowFor(group ? group->alpha : 0.f));
}

void TapNotice::PlaceNear(const engine::RectTransform* near) {
    engine::RectTransform* own = gameObject()->rectTransform();
    if (!own) return;
    if (!near) {
        own->anchoredPosition = restingPosition;
        return;
    }
    constexpr float kGap = 24, kTopMargin = 160, kSideMargin = 20;
    const engine::Vec2 canvas = engine::Canvas::kReferenceSize;
    const engine::Vec2 size = own->size();
    const engine::Rect r = near->canvasRect();
    float y = r.y + r.h + kGap + size.y / 2;
    if (y + size.y / 2 > canvas.y - kTopMargin) y = r.y - kGap - size.y / 2;
    // How far the centre may move from the canvas middle with the side margins kept. A line too
    // wide for them gets 0 and is centred, which also keeps the clamp's bounds in order.
    const float reach = std::max(0.f, (canvas.x - size.x) / 2 - kSideMargin);
    const float x = std::clamp(r.x + r.w / 2 - canvas.x / 2, -reach, reach);
    own->anchoredPosition = {x, y};
}

bool TapNotice::isShown() const {
    return group && group->alpha > 0 && !line_.empty();
}

engine::Sequence TapNotice::ShowFor(float fromAlpha) {
    engine::Tween::Value(*TweenHost(), fromAlpha, 1, fadeInSeconds, engine::Ease::OutQuad)
        .OnUpdate([this](float v) { SetAlpha(v); });
    // The tween above is not waited for, so this wait spans the fade-in as well as the hold.
    co_await engine::Seconds(fadeInSeconds + holdSeconds);
    engine::Tween::Value(*TweenHost(), 1, 0, fadeOutSeconds, engine::Ease::InQuart)
        .OnUpdate([this](float v) { SetAlpha(v); })
        .OnComplete([this] { line_.clear(); });
}

void TapNotice::SetAlpha(float alpha) {
    if (!group) return;
    // Seen or not, the line lets every touch through to what lies below.
    group->alpha = alpha;
    group->interactable = false;
    group->blocksRaycasts = false;
}

// Say's StopAll and both tweens go through here, as a tween can be stopped only on the object it
// was started on.
engine::GameObject* TapNotice::TweenHost() {
    return gameObject()->childCount() > 0 ? gameObject()->child(0) : gameObject();
}

}  // namespace game
