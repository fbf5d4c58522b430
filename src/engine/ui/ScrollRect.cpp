#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool ScrollRect::Usable() const {
    return content && gameObject()->rectTransform() && CanvasGroup::EffectiveInteractable(gameObject());
}

Vec2 ScrollRect::scrollRange() const {
    RectTransform* view = gameObject()->rectTransform();
    if (!content || !view) return {};
    const Vec2 c = content->size(), v = view->size();
    return {horizontal ? std::max(0.f, c.x - v.x) : 0.f, vertical ? std::max(0.f, c.y - v.y) : 0.f};
}

Vec2 ScrollRect::Offset() const {
    RectTransform* view = gameObject()->rectTransform();
    if (!content || !view) return {};
    const Rect c = content->canvasRect(), v = view->canvasRect();
    return {v.x - c.x, (c.y + c.h) - (v.y + v.h)};
}

Vec2 ScrollRect::MoveTo(Vec2 offset) {
    if (!content || !gameObject()->rectTransform()) return {};
    const Vec2 range = scrollRange();
    const Vec2 want{std::clamp(offset.x, 0.f, range.x), std::clamp(offset.y, 0.f, range.y)};
    const Vec2 now = Offset();
    // The content moves left as the offset grows in x, and up as it grows in y.
    content->anchoredPosition = content->anchoredPosition + Vec2{now.x - want.x, want.y - now.y};
    return want;
}

Vec2 ScrollRect::normalizedPosition() const {
    const Vec2 range = scrollRange(), at = Offset();
    return {range.x > 0 ? at.x / range.x : 0.f, range.y > 0 ? 1.f - at.y / range.y : 1.f};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    const Vec2 range = scrollRange();
    MoveTo({position.x * range.x, (1.f - position.y) * range.y});
    velocity_ = {};
}

void ScrollRect::Remember(float time) {
    marks_.push_back({time, Offset()});
    // One mark older than the window is kept, so the window is always covered.
    while (marks_.size() > 2 && time - marks_[1].time >= kFlingWindow) marks_.pop_front();
}

void ScrollRect::OnInitializeDrag(const PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!Usable()) return;
    dragging_ = true;
    velocity_ = {};
    // Measured from where the drag begins, so the content does not jump by the threshold.
    dragStartPointer_ = e.canvasPosition;
    dragStartOffset_ = Offset();
    marks_.clear();
    Remember(Time::time());
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    const Vec2 moved = e.canvasPosition - dragStartPointer_;
    // Dragging the content down shows what lies above it: the offset shrinks.
    const Vec2 want{dragStartOffset_.x - (horizontal ? moved.x : 0.f),
                    dragStartOffset_.y + (vertical ? moved.y : 0.f)};
    const Vec2 reached = MoveTo(want);
    // Held at an end, the content follows a turn of the finger at once.
    dragStartOffset_ = dragStartOffset_ + (reached - want);
    Remember(Time::time());
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    const float now = Time::time();
    Remember(now);
    // The speed over the last moments of the drag: a finger that rested before letting go
    // leaves the list where it is.
    const Mark* from = nullptr;
    for (const Mark& m : marks_)
        if (now - m.time <= kFlingWindow + 1e-4f) {
            from = &m;
            break;
        }
    const float dt = from ? now - from->time : 0.f;
    if (from && dt > 0) {
        const Vec2 v = (marks_.back().offset - from->offset) * (1.f / dt);
        velocity_ = {horizontal ? v.x : 0.f, vertical ? v.y : 0.f};
    } else {
        velocity_ = {};
    }
    marks_.clear();
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    if (!Usable() || dragging_) return;
    velocity_ = {};
    // A wheel turned away from the player scrolls up the list; a list that only runs sideways
    // takes the wheel's turn as well.
    const float across = e.scrollDelta.x != 0 || vertical ? e.scrollDelta.x : e.scrollDelta.y;
    const Vec2 at = Offset();
    MoveTo({at.x + (horizontal ? across * scrollSensitivity : 0.f),
            at.y - (vertical ? e.scrollDelta.y * scrollSensitivity : 0.f)});
}

void ScrollRect::Update() {
    if (dragging_) {
        // A finger held still still counts, so a rest before the release stops the fling.
        Remember(Time::time());
        return;
    }
    if (velocity_.x == 0 && velocity_.y == 0) return;
    const float dt = Time::deltaTime();
    const Vec2 want = Offset() + velocity_ * dt;
    const Vec2 reached = MoveTo(want);
    // An end of the list stops the fling along that axis.
    if (reached.x != want.x) velocity_.x = 0;
    if (reached.y != want.y) velocity_.y = 0;
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    if (std::sqrt(velocity_.x * velocity_.x + velocity_.y * velocity_.y) < kRestSpeed) velocity_ = {};
}

}  // namespace engine
