#pragma once
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// A scrolling list: moves `content`, a child rectangle of this object (the viewport), when a
// finger or the mouse drags across it or the wheel turns over it, and lets a drag that ends
// moving fling on and slow to rest. The content never leaves the viewport's edges: it stops
// at either end, and a content smaller than the viewport rests at its top (left) edge. Put a
// RectMask on the same object to cut the content to the viewport. A press that turns into a
// drag presses nothing under it (see Input). Scale and turn of the viewport are not allowed for.
class ScrollRect : public Component {
  public:
    RectTransform* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    // The share of a fling's speed left after one second.
    float decelerationRate = 0.135f;
    // Canvas units one wheel notch moves the content.
    float scrollSensitivity = 120;
    // A fling slower than this (canvas units a second) has come to rest.
    static constexpr float kRestSpeed = 10;
    // How far back a release looks to judge the speed of the fling, in seconds.
    static constexpr float kFlingWindow = 0.1f;

    // How far the content can move on each axis: its size beyond the viewport's, at least 0.
    Vec2 scrollRange() const;
    // Where the content stands, 0..1 on each axis: x 0 at the left end, y 1 at the top end.
    // An axis with nothing to scroll reads 0 (x) or 1 (y).
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    // The fling's speed in canvas units a second, positive towards the right and the bottom end
    // of the content (0 while dragged or at rest).
    Vec2 velocity() const { return velocity_; }
    bool isDragging() const { return dragging_; }
    // Ends a fling where it is.
    void StopMovement() { velocity_ = {}; }

    void Update() override;

    bool ReceivesDrag() const override { return true; }
    // A finger laid on a moving list stops it.
    void OnInitializeDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    bool ReceivesScroll() const override { return true; }
    void OnScroll(const PointerEventData& e) override;

  private:
    // Where the content stood at a moment of the drag.
    struct Mark {
        float time;
        Vec2 offset;
    };
    bool Usable() const;
    // The content's distance from its rest position: x to the left, y upwards.
    Vec2 Offset() const;
    // Moves the content to an offset, kept within the range; returns the offset reached.
    Vec2 MoveTo(Vec2 offset);
    void Remember(float time);

    bool dragging_ = false;
    Vec2 velocity_{};
    Vec2 dragStartPointer_{};
    Vec2 dragStartOffset_{};
    std::deque<Mark> marks_;
};

}  // namespace engine
