#include "platform/sdl/SmoothStretch.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/sdl/FadedCopy.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr int kPrecision = 7;
constexpr int kOne = 1 << kPrecision;
constexpr int kMaxSide = 0xffff;

}  // namespace

std::vector<SmoothStretch::Tap> SmoothStretch::Taps(int srcN, int dstN, bool rows) {
    // Source positions in 16.16 fixed point: the centre of each new pixel in the source, half a
    // pixel back, with the step rounded down and the first half step rounded to nearest.
    const int step = static_cast<int>((static_cast<std::int64_t>(srcN) << 16) / dstN);
    const std::int64_t half = static_cast<std::int64_t>(step) * 0x8000;
    const std::int64_t first = ((half + 0x8000) >> 16) - 0x8000;
    std::vector<Tap> taps(static_cast<std::size_t>(dstN));
    std::int64_t at = first;
    for (int i = 0; i < dstN; ++i, at += step) {
        Tap& t = taps[static_cast<std::size_t>(i)];
        const int index = static_cast<int>(static_cast<std::uint32_t>(at) >> 16);
        const int frac = static_cast<int>(static_cast<std::uint32_t>(at >> (16 - kPrecision)) & (kOne - 1));
        if (at < 0) {
            // Before the first pixel's centre: the first one alone.
            t = {0, rows ? 0 : 1, 0};
        } else if (index > srcN - 2) {
            // Past the last but one: the last alone (a column weighs the last two, all on the last).
            t = rows ? Tap{srcN - 1, srcN - 1, 0} : Tap{srcN - 2, srcN - 1, kOne};
        } else {
            t = {index, index + 1, frac};
        }
    }
    return taps;
}

SmoothStretch::SmoothStretch(const std::uint32_t* src, int srcW, int srcH, int srcPitchPixels, int dstW,
                             int dstH)
    : src_(src), srcPitch_(srcPitchPixels), dstW_(dstW), dstH_(dstH) {
    if (!src || srcW < 2 || srcH < 2 || dstW < 1 || dstH < 1 || srcW > kMaxSide || srcH > kMaxSide ||
        dstW > kMaxSide || dstH > kMaxSide)
        return;
    columns_ = Taps(srcW, dstW, false);
    rows_ = Taps(srcH, dstH, true);
    usable_ = true;
}

void SmoothStretch::Rows(const PixelRect& part, int first, int last, std::uint32_t* out,
                         int outPitchPixels) const {
    if (!usable_) return;
    const int x0 = std::max(part.x, 0), x1 = std::min(part.right(), dstW_);
    first = std::max(first, 0);
    last = std::min(last, dstH_);
    for (int y = first; y < last; ++y) {
        const Tap& r = rows_[static_cast<std::size_t>(y)];
        const std::uint32_t* top = src_ + static_cast<std::ptrdiff_t>(r.index) * srcPitch_;
        const std::uint32_t* low = src_ + static_cast<std::ptrdiff_t>(r.next) * srcPitch_;
        const std::uint32_t h1 = static_cast<std::uint32_t>(r.weight), h0 = kOne - h1;
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y - part.y) * outPitchPixels - part.x;
#if defined(__SSE2__)
        // The same sums four channels at a time: both columns weighed down in 16-bit lanes, then
        // across in 32-bit ones.
        const __m128i zero = _mm_setzero_si128();
        const __m128i down0 = _mm_set1_epi16(static_cast<short>(h0)),
                      down1 = _mm_set1_epi16(static_cast<short>(h1));
        for (int x = x0; x < x1; ++x) {
            const Tap& c = columns_[static_cast<std::size_t>(x)];
            const __m128i t = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + c.index));
            const __m128i l = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(low + c.index));
            const __m128i both = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), down0),
                                               _mm_mullo_epi16(_mm_unpacklo_epi8(l, zero), down1));
            const short w1 = static_cast<short>(c.weight), w0 = static_cast<short>(kOne - c.weight);
            const __m128i across = _mm_set_epi16(w1, w0, w1, w0, w1, w0, w1, w0);
            const __m128i pairs = _mm_unpackhi_epi16(_mm_unpacklo_epi64(both, both), both);
            const __m128i sum = _mm_srli_epi32(_mm_madd_epi16(pairs, across), 2 * kPrecision);
            const __m128i packed = _mm_packs_epi32(sum, sum);
            row[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(packed, packed)));
        }
#else
        for (int x = x0; x < x1; ++x) {
            const Tap& c = columns_[static_cast<std::size_t>(x)];
            const std::uint32_t a = top[c.index], b = top[c.next], d = low[c.index], e = low[c.next];
            const std::uint32_t w1 = static_cast<std::uint32_t>(c.weight), w0 = kOne - w1;
            // Down first, kept at full precision, then across; each channel on its own.
            std::uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const std::uint32_t left = ((a >> shift) & 0xff) * h0 + ((d >> shift) & 0xff) * h1;
                const std::uint32_t right = ((b >> shift) & 0xff) * h0 + ((e >> shift) & 0xff) * h1;
                pixel |= ((left * w0 + right * w1) >> (2 * kPrecision)) << shift;
            }
            row[x] = pixel;
        }
#endif
    }
}

bool StretchedCopy(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Texture* texture, const PixelRect& place,
                   const PixelRect& clip, CopyColour colour, bool blend, const RowSharer& rows) {
    if (!renderer || !surface || !texture || surface->format->format != SDL_PIXELFORMAT_RGB888 ||
        SDL_GetRenderTarget(renderer))
        return false;
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || (w == place.w && h == place.h))
        return false;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(texture, &mode) != 0 || mode == SDL_ScaleModeNearest) return false;
    const std::uint32_t* src = nullptr;
    int srcPitch = 0;
    if (!PicturePixels(texture, src, srcPitch)) return false;
    const PixelRect window{0, 0, surface->w, surface->h};
    // A copy wholly inside the window is stretched by the renderer from the part the clip leaves
    // (other pixels than the whole stretched and cut): only an uncut one is the same. One past an
    // edge is stretched whole and then cut, as here.
    if (window.Contains(place) && !clip.Contains(place)) return false;
    const bool plain = colour.a == 255 && colour.r == 255 && colour.g == 255 && colour.b == 255;
    if (!plain && !blend) return false;
    const SmoothStretch stretch(src, w, h, srcPitch, place.w, place.h);
    if (!stretch.usable()) return false;
    const PixelRect area = clip.Intersect(place).Intersect(window);
    if (area.empty()) return true;
    const PixelRect part{area.x - place.x, area.y - place.y, area.w, area.h};
    // Straight into the surface, once the renderer has drawn what it was asked before.
    SDL_RenderFlush(renderer);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    // Each band of rows is stretched and laid on by the thread that has it. Faded or tinted, it is
    // blended as the renderer's modulated blit blends its own stretched picture; at full alpha the
    // renderer's own blit lays it on, as it lays its own (a pixel at a time, so its bands come out
    // as the whole would).
    std::mutex mutex;
    std::vector<std::pair<int, int>> missed;  // bands whose surfaces could not be made there
    auto layOn = [&](int first, int last) {
        thread_local std::vector<std::uint32_t> band;
        band.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(last - first));
        const PixelRect these{part.x, first - place.y, part.w, last - first};
        stretch.Rows(these, these.y, these.bottom(), band.data(), area.w);
        std::uint32_t* into = pixels + static_cast<std::ptrdiff_t>(first) * pitch + area.x;
        if (!plain) {
            BlendFaded(band.data(), area.w, into, pitch, area.w, last - first, colour.r, colour.g, colour.b,
                       colour.a);
            return true;
        }
        SDL_Surface* layer = SDL_CreateRGBSurfaceWithFormatFrom(band.data(), area.w, last - first, 32,
                                                                area.w * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* under = SDL_CreateRGBSurfaceWithFormatFrom(into, area.w, last - first, 32,
                                                                surface->pitch, surface->format->format);
        const bool made = layer && under;
        if (made) {
            SDL_SetSurfaceBlendMode(layer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_BlitSurface(layer, nullptr, under, nullptr);
        }
        SDL_FreeSurface(layer);
        SDL_FreeSurface(under);
        return made;
    };
    rows(area, [&](int first, int last) {
        if (layOn(first, last)) return;
        std::lock_guard<std::mutex> lock(mutex);
        missed.emplace_back(first, last);
    });
    for (const auto& [first, last] : missed) layOn(first, last);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace platform
