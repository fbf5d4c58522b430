/*
 * Checks a blit shared among worker threads against SDL's own. Each case paints two identical
 * frames, draws one generated picture into the first through BlitShared and into the second
 * through SDL_BlitSurface under the same clip, then compares them pixel by pixel. Counting the
 * pixels that left the ground colour keeps two untouched frames from passing as a match.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/sdl/RowWorkers.h"
#include "platform/sdl/SharedBlit.h"

namespace {

using platform::PixelRect;

constexpr int kFrameW = 300, kFrameH = 260;
constexpr int kPicW = 170, kPicH = 150;

// Every alpha, clear and opaque patches among them, colours varied.
std::uint32_t picture_pixel(int x, int y) {
    // Patches are 20 pixels square, chosen by column plus row modulo 4: 0 is clear, 1 opaque, the
    // others keep this slope. At (45, 10) the sum is 2, so alpha stays 45 * 3 + 10 * 5 = 185.
    std::uint32_t a = static_cast<std::uint32_t>(x * 3 + y * 5) & 0xff;
    if ((x / 20 + y / 20) % 4 == 0) a = 0;
    if ((x / 20 + y / 20) % 4 == 1) a = 255;
    const std::uint32_t r = (y * 53 + x * 7) & 0xff, g = (y * 29 + 255 - x) & 0xff,
                        b = (y * 97 + x * 3) & 0xff;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

std::uint32_t ground_pixel(int x, int y) {
    return (static_cast<std::uint32_t>(x * 11 + y * 5) & 0xff) << 16 |
           (static_cast<std::uint32_t>(x * 3 + y * 71) & 0xff) << 8 |
           (static_cast<std::uint32_t>(255 - x + y) & 0xff);
}

struct Surface {
    SDL_Surface* s;
    Surface() : s(SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_RGB888)) {
        for (int y = 0; y < kFrameH; ++y)
            for (int x = 0; x < kFrameW; ++x) at(x, y) = ground_pixel(x, y);
    }
    ~Surface() { SDL_FreeSurface(s); }
    std::uint32_t& at(int x, int y) {
        // The pitch is in bytes, so the row is found on a byte pointer before x steps in whole
        // pixels.
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
};

// Shared among threads by bands of rows, the picture comes out as one blit of SDL's makes it, over
// the whole of it or cut by a clip or the frame's edges, blended or copied.
TEST(SharedBlit, EveryPixelIsTheOneASingleBlitMakes) {
    std::vector<std::uint32_t> pic(kPicW * kPicH);
    for (int y = 0; y < kPicH; ++y)
        for (int x = 0; x < kPicW; ++x) pic[y * kPicW + x] = picture_pixel(x, y);
    platform::RowWorkers workers(3);
    struct Case {
        int x, y;
        PixelRect area;
        bool blend;
    };
    // Besides plain placings, these run off the top left and the bottom right, clip to a band of
    // three rows, clip wider than the frame, and clip to zero width, where BlitShared must still
    // return true.
    const Case cases[] = {
        {40, 30, {0, 0, kFrameW, kFrameH}, true},   {40, 30, {0, 0, kFrameW, kFrameH}, false},
        {-25, -40, {0, 0, kFrameW, kFrameH}, true}, {180, 150, {0, 0, kFrameW, kFrameH}, true},
        {60, 20, {75, 41, 90, 97}, true},           {60, 20, {0, 100, kFrameW, 3}, false},
        {10, 90, {-20, -20, 400, 400}, true},       {50, 50, {60, 60, 0, 30}, true},
    };
    for (const Case& c : cases) {
        Surface shared, single;
        ASSERT_TRUE(platform::BlitShared(pic.data(), kPicW, kPicH, kPicW, c.blend, shared.s, c.x, c.y, c.area,
                                         workers));
        // The surface borrows the memory of pic, so freeing it leaves the picture intact for the
        // next case.
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(pic.data(), kPicW, kPicH, 32, kPicW * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(src, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const SDL_Rect clip{c.area.x, c.area.y, c.area.w, c.area.h};
        SDL_SetClipRect(single.s, &clip);
        // Not const, as SDL_BlitSurface writes the clipped rectangle back into it.
        SDL_Rect place{c.x, c.y, kPicW, kPicH};
        SDL_BlitSurface(src, nullptr, single.s, &place);
        SDL_FreeSurface(src);
        int changed = 0;
        for (int y = 0; y < kFrameH; ++y)
            for (int x = 0; x < kFrameW; ++x) {
                ASSERT_EQ(shared.at(x, y) & 0xffffffu, single.at(x, y) & 0xffffffu)
                    << c.x << "," << c.y << " at " << x << "," << y;
                changed += (single.at(x, y) & 0xffffffu) != ground_pixel(x, y);
            }
        // Clear patches leave the ground as it was when blended, so only over half must change: at
        // (180, 150) the visible part is 120 by 110, and more than 6600 pixels must differ.
        const PixelRect drawn =
            c.area.Intersect({c.x, c.y, kPicW, kPicH}).Intersect({0, 0, kFrameW, kFrameH});
        // The blit drew where it should, and only there.
        if (drawn.empty())
            EXPECT_EQ(changed, 0);
        else
            EXPECT_GT(changed, drawn.area() / 2);
    }
}

}  // namespace
