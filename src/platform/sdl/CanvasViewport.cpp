/*
 * Maps points between window and canvas using the scale and offsets that Resize sets.
 */
#include "platform/sdl/CanvasViewport.h"

#include <algorithm>

namespace platform {

using engine::Vec2;

void CanvasViewport::Resize(int screenWidth, int screenHeight) {
    screenWidth_ = std::max(screenWidth, 0);
    screenHeight_ = std::max(screenHeight, 0);
    // The tighter side sets the scale: 2160 x 1920 gives min(2, 1) = 1, so the bars are 540 wide
    // left and right.
    scale_ = std::min(screenWidth_ / kCanvasWidth, screenHeight_ / kCanvasHeight);
    offsetX_ = (screenWidth_ - kCanvasWidth * scale_) * 0.5f;
    offsetY_ = (screenHeight_ - kCanvasHeight * scale_) * 0.5f;
}

Vec2 CanvasViewport::CanvasToScreen(Vec2 canvas) const {
    // Subtracting from the height flips y, so canvas y 1920 lands on offsetY_.
    return {offsetX_ + canvas.x * scale_, offsetY_ + (kCanvasHeight - canvas.y) * scale_};
}

Vec2 CanvasViewport::ScreenToCanvas(Vec2 screen) const {
    // A window shrunk to nothing has no canvas; map everything to its lower-left corner.
    if (scale_ <= 0) return {};
    return {(screen.x - offsetX_) / scale_, kCanvasHeight - (screen.y - offsetY_) / scale_};
}

}  // namespace platform
