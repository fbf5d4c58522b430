/*
 * Boxes in the four canvas corners of the object's rectangle by their smallest and largest x and
 * y, starting from a real corner so that zero never widens the box.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

Rect RectMask::canvasClip() const {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return {};
    Vec2 c[4];
    rt->canvasCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
