#pragma once
#include <cstdint>

#include "platform/sdl/PixelRect.h"

struct SDL_Surface;

namespace platform {

class RowWorkers;

// Copies a picture at full strength (no fade, no tint) and at its own size onto `target` with
// SDL's own blit, its rows shared among `workers`: each thread blits a band of the rows through
// surfaces of its own, so every pixel is the one a single blit makes. The picture is `width` x
// `height` 0xAARRGGBB pixels `pitchPixels` apart, blended (or copied when `blend` is false) with
// its top-left corner at (x, y), drawn only inside `area` (within `target`). False when SDL cannot
// make the surfaces; then nothing is drawn.
bool BlitShared(const std::uint32_t* pixels, int width, int height, int pitchPixels, bool blend,
                SDL_Surface* target, int x, int y, const PixelRect& area, RowWorkers& workers);

}  // namespace platform
