#pragma once
#include <algorithm>

namespace platform {

// A rectangle of whole screen pixels: columns x to x + w - 1, rows y to y + h - 1.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }

    PixelRect Intersect(const PixelRect& o) const {
        const int l = std::max(x, o.x), t = std::max(y, o.y);
        const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return r > l && b > t ? PixelRect{l, t, r - l, b - t} : PixelRect{};
    }
    // The smallest rectangle holding both (an empty one adds nothing).
    PixelRect Union(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        const int l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    bool Overlaps(const PixelRect& o) const { return !Intersect(o).empty(); }
    // Whether every pixel of `o` is in this one (an empty `o` is).
    bool Contains(const PixelRect& o) const {
        return o.empty() ||
               (!empty() && o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom());
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace platform
