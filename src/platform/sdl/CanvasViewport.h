#pragma once
#include "engine/core/Math.h"

namespace platform {

// Where the 1080 x 1920 canvas sits in the window: scaled to fit, centred, with bars on the
// sides that are too long. Screen space is in output pixels, origin top-left, y down; canvas
// space has its origin lower-left, y up.
class CanvasViewport {
  public:
    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;

    // Fits the canvas into a screen of the given size (a zero or negative size leaves it empty).
    void Resize(int screenWidth, int screenHeight);

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    float scale() const { return scale_; }      // screen pixels per canvas unit
    float offsetX() const { return offsetX_; }  // left edge of the canvas on screen
    float offsetY() const { return offsetY_; }  // top edge of the canvas on screen
    float width() const { return kCanvasWidth * scale_; }
    float height() const { return kCanvasHeight * scale_; }

    engine::Vec2 CanvasToScreen(engine::Vec2 canvas) const;
    // Points in the bars map outside the canvas; callers decide whether that counts.
    engine::Vec2 ScreenToCanvas(engine::Vec2 screen) const;

  private:
    int screenWidth_ = 0, screenHeight_ = 0;
    float scale_ = 0, offsetX_ = 0, offsetY_ = 0;
};

}  // namespace platform
