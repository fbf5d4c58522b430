#pragma once
#include <vector>

#include "platform/sdl/PixelRect.h"

namespace platform {

// The part of the screen to redraw this frame: a few rectangles that do not overlap. Nearby
// rectangles are merged so that a frame makes a handful of passes, not one per changed piece;
// past a share of the screen the whole screen is simpler and as quick.
class DamageRegion {
  public:
    static constexpr int kMaxRects = 12;

    explicit DamageRegion(PixelRect screen = {}) : screen_(screen) {}

    void Reset(PixelRect screen);
    // Adds a rectangle (clipped to the screen).
    void Add(const PixelRect& r);
    void AddWhole() { Add(screen_); }
    // Adds a rectangle that one rectangle of the region must hold whole (a scaled picture drawn
    // all at once): it merges with any it overlaps.
    void AddHeld(const PixelRect& r) { Insert(r, false); }

    // Merges overlapping rectangles until none overlap, and any past kMaxRects.
    void Finish();

    const std::vector<PixelRect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    bool whole() const { return rects_.size() == 1 && rects_[0] == screen_; }
    long long area() const;
    const PixelRect& screen() const { return screen_; }
    // Whether one rectangle of the region holds all of `r` (after Finish).
    bool HoldsWhole(const PixelRect& r) const;
    bool Overlaps(const PixelRect& r) const;

  private:
    // Adds `r`. Overlapping a rectangle it is not worth merging with, it is cut to its part outside
    // that one when `trim` and that part is one rectangle; else they merge.
    void Insert(const PixelRect& r, bool trim);

    PixelRect screen_;
    std::vector<PixelRect> rects_;
};

}  // namespace platform
