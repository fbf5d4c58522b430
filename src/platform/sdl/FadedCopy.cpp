/*
 * Makes SDL textures whose pixels can be read directly on a software renderer, and blends pictures
 * and plain fills over 32-bit pixels in integer arithmetic. UploadPicture and UploadPacked create
 * streaming ARGB8888 textures there; PicturePixels accepts just that format and access, and its
 * pointer and pitch can then feed BlendFaded. BlendFill needs no picture. The blends go row by row
 * and hold no state, so separate rows can be handled independently.
 */
#include "platform/sdl/FadedCopy.h"

#include <SDL.h>

#include "platform/sdl/WideLoops.h"

namespace platform {

namespace {

// A failed query counts as not software, which sends the uploads down the plain texture path.
bool software_renderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SDL_Texture* UploadPicture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (!software_renderer(renderer)) return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Surface* own = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        own = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // The static texture made here can still be drawn, but PicturePixels refuses it.
        if (!own) return SDL_CreateTextureFromSurface(renderer, surface);
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, own->w, own->h);
    if (texture) {
        if (SDL_MUSTLOCK(own)) SDL_LockSurface(own);
        const bool ok = SDL_UpdateTexture(texture, nullptr, own->pixels, own->pitch) == 0;
        if (SDL_MUSTLOCK(own)) SDL_UnlockSurface(own);
        if (!ok) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    // `own` may be the caller's surface itself, which must not be freed here.
    if (own != surface) SDL_FreeSurface(own);
    return texture ? texture : SDL_CreateTextureFromSurface(renderer, surface);
}

SDL_Texture* UploadPacked(SDL_Renderer* renderer, const PackedPicture& packed) {
    if (packed.empty()) return nullptr;
    if (!software_renderer(renderer)) {
        SDL_Surface* surface = packed.Unpack();
        SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
        // SDL_FreeSurface accepts null, so a failed Unpack needs no branch.
        SDL_FreeSurface(surface);
        return texture;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             packed.width(), packed.height());
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    // The pitch comes in bytes and a pixel takes four; it may exceed the width, so it is passed on
    // rather than assumed.
    packed.UnpackInto(static_cast<std::uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(texture);
    return texture;
}

bool PicturePixels(SDL_Texture* texture, const std::uint32_t*& pixels, int& pitchPixels) {
    Uint32 format = 0;
    int access = 0;
    if (!texture || SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0) return false;
    // A static texture cannot be locked, and another format would break the 0xAARRGGBB reading of
    // the pixels.
    if (format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING) return false;
    void* p = nullptr;
    int pitch = 0;
    // The software renderer hands out the texture's own pixels; nothing is copied either way.
    if (SDL_LockTexture(texture, nullptr, &p, &pitch) != 0) return false;
    SDL_UnlockTexture(texture);
    pixels = static_cast<const std::uint32_t*>(p);
    pitchPixels = pitch / 4;
    return p != nullptr;
}

namespace {

// x * y / 255 rounded down, for x and y up to 255, without a division; every step fits in 16
// bits, so the compiler can take eight or more pixels' channels at a time.
inline std::uint16_t times_over_255(std::uint16_t x, std::uint16_t y) {
    // 255 * 255 is 65025, and adding 1 and 254 gives 65280, still under 65536. For 128 * 128 =
    // 16384 the next line takes 16384 + 1 + 64 = 16449 and shifts it down to 64, which is 16384 /
    // 255 rounded down.
    const std::uint16_t p = static_cast<std::uint16_t>(x * y);
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(p + 1 + (p >> 8)) >> 8);
}

// With picture alpha 128 and ma 128, sa is 64; a red of 255 with mr 255 becomes 64, and a red of
// 100 underneath keeps 191 * 100 / 255 = 74, giving 138. A colour term is at most sa and the kept
// term at most 255 - sa, so a sum never passes 255 and cannot carry into the next channel.
inline std::uint32_t blend_pixel(std::uint32_t sp, std::uint32_t dp, std::uint16_t mr, std::uint16_t mg,
                                 std::uint16_t mb, std::uint16_t ma) {
    const std::uint16_t sa = times_over_255(static_cast<std::uint16_t>(sp >> 24), ma);
    // At full alpha the product is the colour itself, so no pixel needs a test.
    const std::uint16_t sr =
        times_over_255(times_over_255(static_cast<std::uint16_t>((sp >> 16) & 0xff), mr), sa);
    const std::uint16_t sg =
        times_over_255(times_over_255(static_cast<std::uint16_t>((sp >> 8) & 0xff), mg), sa);
    const std::uint16_t sb = times_over_255(times_over_255(static_cast<std::uint16_t>(sp & 0xff), mb), sa);
    const std::uint16_t keep = static_cast<std::uint16_t>(255 - sa);
    const std::uint32_t dr =
        static_cast<std::uint16_t>(sr + times_over_255(keep, static_cast<std::uint16_t>((dp >> 16) & 0xff)));
    const std::uint32_t dg =
        static_cast<std::uint16_t>(sg + times_over_255(keep, static_cast<std::uint16_t>((dp >> 8) & 0xff)));
    const std::uint32_t db =
        static_cast<std::uint16_t>(sb + times_over_255(keep, static_cast<std::uint16_t>(dp & 0xff)));
    return (dr << 16) | (dg << 8) | db;
}

// One row; the compiler makes it several pixels at a time (the picture and the frame never share
// memory).
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("O3")))
#endif
MURKDELVE_WIDE_LOOP void
blend_row(const std::uint32_t* __restrict s, std::uint32_t* __restrict d, int width, std::uint16_t mr,
          std::uint16_t mg, std::uint16_t mb, std::uint16_t ma) {
    for (int x = 0; x < width; ++x) d[x] = blend_pixel(s[x], d[x], mr, mg, mb, ma);
}

// A fill's row: every step fits in 16 bits, as in the picture's blend.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("O3")))
#endif
MURKDELVE_WIDE_LOOP void
fill_row(std::uint32_t* __restrict d, int width, std::uint16_t pr, std::uint16_t pg, std::uint16_t pb,
         std::uint16_t keep) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t dp = d[x];
        // BlendFill makes pr at most the fill's alpha, and the kept part is at most `keep`, so the
        // sum stays within 255.
        const std::uint32_t dr =
            static_cast<std::uint16_t>(pr + static_cast<std::uint16_t>(keep * ((dp >> 16) & 0xff)) / 255);
        const std::uint32_t dg =
            static_cast<std::uint16_t>(pg + static_cast<std::uint16_t>(keep * ((dp >> 8) & 0xff)) / 255);
        const std::uint32_t db =
            static_cast<std::uint16_t>(pb + static_cast<std::uint16_t>(keep * (dp & 0xff)) / 255);
        d[x] = (dr << 16) | (dg << 8) | db;
    }
}

}  // namespace

void BlendFill(std::uint32_t* dst, int dstPitchPixels, int width, int height, std::uint8_t r, std::uint8_t g,
               std::uint8_t b, std::uint8_t a) {
    // The colour is taken at its alpha once; what lies under it keeps the rest.
    const auto pr = static_cast<std::uint16_t>(r * a / 255), pg = static_cast<std::uint16_t>(g * a / 255),
               pb = static_cast<std::uint16_t>(b * a / 255);
    // For r = 200 and a = 128, pr is 25600 / 255 = 100 and `keep` is 127; a red of 50 underneath
    // adds 6350 / 255 = 24 and comes out as 124.
    const auto keep = static_cast<std::uint16_t>(255 - a);
    for (int y = 0; y < height; ++y)
        fill_row(dst + static_cast<std::ptrdiff_t>(y) * dstPitchPixels, width, pr, pg, pb, keep);
}

// Both pitches count pixels, not bytes. The source and destination must not overlap, since
// blend_row promises the compiler as much through __restrict. A zero or negative width or height
// draws nothing.
void BlendFaded(const std::uint32_t* src, int srcPitchPixels, std::uint32_t* dst, int dstPitchPixels,
                int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    for (int y = 0; y < height; ++y)
        blend_row(src + static_cast<std::ptrdiff_t>(y) * srcPitchPixels,
                  dst + static_cast<std::ptrdiff_t>(y) * dstPitchPixels, width, r, g, b, a);
}

}  // namespace platform
