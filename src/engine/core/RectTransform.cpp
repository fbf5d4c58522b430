/*
 * Turns anchors, pivot, position and size into canvas coordinates by walking up the chain of UI
 * parents. Nothing is cached: each query recomputes from the fields, so a changed parent shows at
 * once, at a cost that grows with depth. Sizes and canvasRect leave out scale and rotation, while
 * TransformPoint and what is built on it, such as corners, hit tests and position, apply them.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Twice the signed area of the triangle a, b, p: positive when p lies to the left of the line from
// a to b, zero when it is on it.
float cross(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
}  // namespace

// The parent's rectangle a UI object is laid out in; outside any UI parent it is the canvas.
static const RectTransform* rect_parent(const Transform& t) {
    const Transform* p = t.parent();
    return p && p->isRect() ? static_cast<const RectTransform*>(p) : nullptr;
}

void RectTransform::Set(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotAt;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Margins 10, 20, 30, 40 on the 1080 x 1920 canvas give a size delta of (-40, -60) and a
    // position of (-10, -10): a 1040 x 1860 rectangle whose lower-left corner is at (10, 20).
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

Vec2 RectTransform::size() const {
    const RectTransform* up = rect_parent(*this);
    const Vec2 ps = up ? up->size() : kCanvasReferenceSize;
    return {(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
}

// The pivot's place in the parent's local frame (relative to the parent's pivot, or to the
// canvas's lower-left corner for a top-level UI object).
static Vec2 pivot_in_parent(const RectTransform& r) {
    const RectTransform* up = rect_parent(r);
    const Vec2 ps = up ? up->size() : kCanvasReferenceSize;
    // Local points are measured from the parent's pivot, so a parent 200 wide with pivot 0.5 has
    // its left edge at -100.
    const Vec2 lowerLeft = up ? Vec2{-up->pivot.x * ps.x, -up->pivot.y * ps.y} : Vec2{0, 0};
    const Vec2 aMin{lowerLeft.x + r.anchorMin.x * ps.x, lowerLeft.y + r.anchorMin.y * ps.y};
    const Vec2 aMax{lowerLeft.x + r.anchorMax.x * ps.x, lowerLeft.y + r.anchorMax.y * ps.y};
    return Vec2{Lerp(aMin.x, aMax.x, r.pivot.x), Lerp(aMin.y, aMax.y, r.pivot.y)} + r.anchoredPosition;
}

Rect RectTransform::canvasRect() const {
    const RectTransform* up = rect_parent(*this);
    Vec2 origin{0, 0};
    if (up) {
        const Rect pr = up->canvasRect();
        origin = {pr.x + up->pivot.x * pr.w, pr.y + up->pivot.y * pr.h};
    }
    const Vec2 s = size();
    const Vec2 p = origin + pivot_in_parent(*this);
    return {p.x - pivot.x * s.x, p.y - pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::TransformPoint(Vec2 local) const {
    Vec2 p{local.x * localScale.x, local.y * localScale.y};
    // Scale, then rotation, then offset; InverseTransformPoint must undo them in the opposite
    // order.
    p = Rotate(p, localEulerAngles.z) + pivot_in_parent(*this);
    const RectTransform* up = rect_parent(*this);
    return up ? up->TransformPoint(p) : p;
}

Vec2 RectTransform::InverseTransformPoint(Vec2 canvas) const {
    const RectTransform* up = rect_parent(*this);
    Vec2 p = up ? up->InverseTransformPoint(canvas) : canvas;
    p = Rotate(p - pivot_in_parent(*this), -localEulerAngles.z);
    // A zero scale has no inverse, so that axis collapses to 0 instead of dividing by zero.
    const float sx = localScale.x == 0 ? 0 : 1 / localScale.x;
    const float sy = localScale.y == 0 ? 0 : 1 / localScale.y;
    return {p.x * sx, p.y * sy};
}

Vec3 RectTransform::position() const {
    const Vec2 p = TransformPoint({0, 0});
    return {p.x, p.y, 0};
}

void RectTransform::SetPosition(Vec3 canvas) {
    const Vec2 now = TransformPoint({0, 0});
    const RectTransform* up = rect_parent(*this);
    // Move the pivot by the difference as the parent sees it.
    const Vec2 a = up ? up->InverseTransformPoint(now) : now;
    // Both points go through the same parent inverse, so only the parent's rotation and scale
    // affect the difference.
    const Vec2 b = up ? up->InverseTransformPoint(canvas.xy()) : canvas.xy();
    anchoredPosition = anchoredPosition + (b - a);
}

void RectTransform::canvasCorners(Vec2 out[4]) const {
    const Vec2 s = size();
    const Vec2 ll{-pivot.x * s.x, -pivot.y * s.y};
    out[0] = TransformPoint(ll);
    out[1] = TransformPoint({ll.x + s.x, ll.y});
    out[2] = TransformPoint({ll.x + s.x, ll.y + s.y});
    out[3] = TransformPoint({ll.x, ll.y + s.y});
}

bool RectTransform::ContainsCanvasPoint(Vec2 p) const {
    Vec2 c[4];
    canvasCorners(c);
    // A flattened rectangle (scale 0) covers nothing.
    const float area = cross(c[0], c[1], c[2]) + cross(c[0], c[2], c[3]);
    if (area == 0) return false;
    // A point inside is on the same side of all four edges. Mirroring by a negative scale reverses
    // the corner order, so either sign is accepted, and points on an edge count as inside.
    bool pos = true, neg = true;
    for (int i = 0; i < 4; ++i) {
        const float k = cross(c[i], c[(i + 1) % 4], p);
        pos = pos && k >= 0;
        neg = neg && k <= 0;
    }
    return pos || neg;
}

}  // namespace engine
