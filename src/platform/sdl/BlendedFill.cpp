/*
 * Draws one blended fill with SDL's software renderer over a 256-pixel ramp, keeps the result as
 * lookup tables and maps rows of pixels through them. Prepare has to succeed first; until then
 * Apply leaves the pixels alone. Apply merely reads the tables, so Prepare must not run while rows
 * are being mapped.
 */
#include "platform/sdl/BlendedFill.h"

#include <SDL.h>

namespace platform {

BlendedFill::BlendedFill() {
    ramp_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_RGB888);
    if (ramp_) renderer_ = SDL_CreateSoftwareRenderer(ramp_);
}

BlendedFill::~BlendedFill() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (ramp_) SDL_FreeSurface(ramp_);
}

bool BlendedFill::Prepare(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const std::uint32_t key = static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
                              static_cast<std::uint32_t>(g) << 8 | b;
    // prepared_ starts at 0, which is also the key of (0, 0, 0, 0), so ready_ has to be tested as
    // well.
    if (ready_ && prepared_ == key) return true;
    ready_ = false;
    if (!renderer_) return false;
    auto* ramp = static_cast<std::uint32_t*>(ramp_->pixels);
    for (std::uint32_t i = 0; i < 256; ++i) ramp[i] = i << 16 | i << 8 | i;
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const SDL_Rect all{0, 0, 256, 1};
    if (SDL_RenderFillRect(renderer_, &all) != 0) return false;
    // SDL may hold draw commands back in a batch; without the flush the loop below could read the
    // bare ramp.
    SDL_RenderFlush(renderer_);
    top_ = ramp[0] & 0xff000000u;
    for (int i = 0; i < 256; ++i) {
        // A top byte that differs along the ramp is not one a table can give.
        if ((ramp[i] & 0xff000000u) != top_) return false;
        table_[0][i] = static_cast<std::uint8_t>(ramp[i] >> 16);
        table_[1][i] = static_cast<std::uint8_t>(ramp[i] >> 8);
        table_[2][i] = static_cast<std::uint8_t>(ramp[i]);
    }
    prepared_ = key;
    ready_ = true;
    return true;
}

void BlendedFill::Apply(std::uint32_t* pixels, int pitchPixels, int width, int rows) const {
    if (!ready_) return;
    for (int y = 0; y < rows; ++y) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            row[x] = top_ | static_cast<std::uint32_t>(table_[0][(p >> 16) & 0xff]) << 16 |
                     static_cast<std::uint32_t>(table_[1][(p >> 8) & 0xff]) << 8 | table_[2][p & 0xff];
        }
    }
}

}  // namespace platform
