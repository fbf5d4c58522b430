#pragma once
#include "engine/core/Transform.h"

namespace engine {

// The portrait canvas every UI tree is laid out on; the backends scale it to fit the window.
inline constexpr Vec2 kCanvasReferenceSize{1080, 1920};

// A UI rectangle inside a canvas. Canvas space is the 1080 x 1920 reference canvas, origin at the
// lower-left corner, y up. The rectangle is placed by anchors (fractions of the parent rectangle),
// an anchored position (offset of the pivot from the anchor point) and a size delta (size beyond
// the anchors' span; with both anchors equal it is the size). Scale and rotation come from the
// Transform base (localScale, localEulerAngles.z) and apply about the pivot.
class RectTransform : public Transform {
  public:
    using Transform::Transform;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // Convenience: anchors and pivot at one point (0..1 each), size and position.
    void Set(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt = {0.5f, 0.5f});
    // Stretch over the whole parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle's size in its own (unscaled) units.
    Vec2 size() const;
    // The unscaled rectangle in canvas space (ignores scale and rotation of this and its parents).
    Rect canvasRect() const;
    // The four corners in canvas space with every scale and rotation applied (lower-left first,
    // counter-clockwise). Hit tests use these.
    void canvasCorners(Vec2 out[4]) const;
    bool ContainsCanvasPoint(Vec2 p) const;

    // Canvas space stands in for world space; local points are relative to the pivot.
    Vec3 position() const override;
    void SetPosition(Vec3 canvas) override;
    Vec2 TransformPoint(Vec2 local) const override;
    Vec2 InverseTransformPoint(Vec2 canvas) const override;

    bool isRect() const override { return true; }
};

}  // namespace engine
