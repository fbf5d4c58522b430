/*
 * Blits one picture onto a surface in horizontal bands, in three passes: wrap each band in
 * surfaces on the calling thread, hand the bands to the workers, then free the wrappers.
 */
#include "platform/sdl/SharedBlit.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/RowWorkers.h"

namespace platform {

namespace {

// One band's surfaces: the picture (a blit keeps what it worked out for its target in the
// picture's surface, so no two threads share one) and the band of the target's rows.
struct Band {
    SDL_Surface* picture = nullptr;
    SDL_Surface* rows = nullptr;
    SDL_Rect place{};
};

}  // namespace

bool BlitShared(const std::uint32_t* pixels, int width, int height, int pitchPixels, bool blend,
                SDL_Surface* target, int x, int y, const PixelRect& area, RowWorkers& workers) {
    const PixelRect inside = area.Intersect({0, 0, target->w, target->h});
    if (inside.empty()) return true;
    const int count = std::min(workers.threads(), inside.h);
    // Rounded up so the bands cover every row: 10 rows among 4 threads make bands of 3, 3, 3 and
    // 1.
    const int bandRows = (inside.h + count - 1) / count;
    std::vector<Band> bands;
    bool ok = true;
    for (int top = inside.y; top < inside.bottom() && ok; top += bandRows) {
        const int rows = std::min(bandRows, inside.bottom() - top);
        Band b;
        // Neither surface owns or copies its pixels.
        b.picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32,
                                                       pitchPixels * 4, SDL_PIXELFORMAT_ARGB8888);
        b.rows = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(top) * target->pitch,
            target->w, rows, target->format->BitsPerPixel, target->pitch, target->format->format);
        ok = b.picture && b.rows &&
             SDL_SetSurfaceBlendMode(b.picture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE) == 0;
        if (ok) {
            const SDL_Rect clip{inside.x, 0, inside.w, rows};
            SDL_SetClipRect(b.rows, &clip);
            // The band's surface starts at row `top` of the target but keeps its full width, so
            // only y shifts: a picture at y 5 in a band from row 8 lands at -3, and its first
            // three rows are clipped.
            b.place = SDL_Rect{x, y - top, width, height};
        }
        // Kept even when half made, so the loop at the end frees whichever surface exists.
        bands.push_back(b);
    }
    // Blitting waits until every band is ready, so a failure leaves the target untouched.
    if (ok)
        workers.Run(
            0, static_cast<int>(bands.size()),
            [&](int first, int last) {
                for (int i = first; i < last; ++i) {
                    Band& b = bands[static_cast<std::size_t>(i)];
                    // SDL writes the clipped rectangle back into `place`, which is why each band
                    // has its own.
                    SDL_BlitSurface(b.picture, nullptr, b.rows, &b.place);
                }
            },
            1);
    for (Band& b : bands) {
        if (b.picture) SDL_FreeSurface(b.picture);
        if (b.rows) SDL_FreeSurface(b.rows);
    }
    return ok;
}

}  // namespace platform
