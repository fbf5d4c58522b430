/*
 * Codes 32-bit pixels as runs of equal colour and writes them back. Pack scans a surface row by
 * row and gives an empty picture when the surface does not suit or the runs exceed the budget.
 * Runs hold no positions, so UnpackInto finds them again by counting columns against width_;
 * Unpack only makes the surface for it to fill.
 */
#include "platform/sdl/PackedPicture.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

PackedPicture PackedPicture::Pack(SDL_Surface* surface, std::size_t maxBytes) {
    PackedPicture out;
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || surface->w <= 0 || surface->h <= 0)
        return out;
    // A run takes 8 bytes, so a budget of 100 bytes allows 12 runs.
    const std::size_t maxRuns = maxBytes / sizeof(Run);
    SDL_LockSurface(surface);
    bool fits = true;
    for (int y = 0; y < surface->h && fits; ++y) {
        // Rows are stepped by the pitch in bytes, since a surface may pad them.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w;) {
            const std::uint32_t pixel = row[x];
            int end = x + 1;
            while (end < surface->w && row[end] == pixel) ++end;
            // A run goes on from the row above when it has the same colour.
            if (x == 0 && !out.runs_.empty() && out.runs_.back().pixel == pixel) {
                // A 4 x 3 surface of one colour ends as a single run of 12. Lengthening a run
                // costs no space, so the budget is not tested here.
                out.runs_.back().count += static_cast<std::uint32_t>(end - x);
            } else {
                if (out.runs_.size() >= maxRuns) {
                    fits = false;
                    break;
                }
                out.runs_.push_back({static_cast<std::uint32_t>(end - x), pixel});
            }
            x = end;
        }
    }
    SDL_UnlockSurface(surface);
    // empty() goes by the width, which is set only below, so a partly packed picture is never
    // handed out.
    if (!fits) return {};
    out.runs_.shrink_to_fit();
    out.width_ = surface->w;
    out.height_ = surface->h;
    return out;
}

SDL_Surface* PackedPicture::Unpack() const {
    if (empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    UnpackInto(static_cast<std::uint32_t*>(s->pixels), s->pitch / 4);
    SDL_UnlockSurface(s);
    return s;
}

void PackedPicture::UnpackInto(std::uint32_t* pixels, int pitchPixels) const {
    int x = 0, y = 0;
    std::uint32_t* row = pixels;
    for (const Run& run : runs_) {
        std::uint32_t left = run.count;
        while (left > 0 && y < height_) {
            // A run is split at the right edge: with width 4, x at 3 and 6 pixels left, it writes
            // 1, 4 and 1 over three rows.
            const int n =
                static_cast<int>(std::min<std::uint32_t>(left, static_cast<std::uint32_t>(width_ - x)));
            std::fill_n(row + x, n, run.pixel);
            left -= static_cast<std::uint32_t>(n);
            x += n;
            if (x == width_) {
                x = 0;
                ++y;
                row += pitchPixels;
            }
        }
    }
}

}  // namespace platform
