/*
 * Checks a blended fill bit for bit against the one SDL's software renderer makes. Two surfaces
 * get the same ground; SDL fills one, while the other is filled by Prepare and then two Apply
 * calls on separate bands of rows, and the pixels are compared word by word. Prepare has to come
 * before Apply, since it settles the colour and alpha that Apply lays on.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "platform/sdl/BlendedFill.h"

namespace {

struct Fill {
    std::uint8_t r, g, b, a;
};

class BlendedFillMatchesTheRenderers : public ::testing::TestWithParam<Fill> {};

// Every value of every channel under the fill, laid on in two bands on two threads, against the
// software renderer's own blended fill of the same pixels.
TEST_P(BlendedFillMatchesTheRenderers, PixelForPixel) {
    const Fill f = GetParam();
    constexpr int kW = 256, kH = 24;
    SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(theirs && ours);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Red is the column itself; green steps by 7 and blue by -1, both odd, so along a row
            // each channel meets all 256 levels. At x = 1, y = 1 the pixel is red 1, green 38,
            // blue 9 (265 wrapped).
            const std::uint32_t p = static_cast<std::uint32_t>(x) << 16 |
                                    static_cast<std::uint32_t>((x * 7 + y * 31) & 0xff) << 8 |
                                    static_cast<std::uint32_t>((255 - x + y * 11) & 0xff);
            static_cast<std::uint32_t*>(theirs->pixels)[y * theirs->pitch / 4 + x] = p;
            static_cast<std::uint32_t*>(ours->pixels)[y * ours->pitch / 4 + x] = p;
        }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, f.r, f.g, f.b, f.a);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_RenderFillRect(renderer, nullptr), 0);
    // SDL may queue draw commands, so the surface can be read only after this flush.
    SDL_RenderFlush(renderer);

    platform::BlendedFill fill;
    ASSERT_TRUE(fill.Prepare(f.r, f.g, f.b, f.a));
    auto* pixels = static_cast<std::uint32_t*>(ours->pixels);
    const int pitch = ours->pitch / 4;
    // The helper takes rows 10 to 23 and this thread rows 0 to 9, so no pixel is written by both.
    // The join must come before the comparison, which reads the helper's rows.
    std::thread helper([&] { fill.Apply(pixels + 10 * pitch, pitch, kW, kH - 10); });
    fill.Apply(pixels, pitch, kW, 10);
    helper.join();
    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint32_t a = static_cast<std::uint32_t*>(theirs->pixels)[y * theirs->pitch / 4 + x];
            const std::uint32_t b = pixels[y * pitch + x];
            if (a != b && ++differing <= 3)
                ADD_FAILURE() << "at " << x << "," << y << std::hex << ": " << b << " against " << a;
        }
    EXPECT_EQ(differing, 0);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(theirs);
    SDL_FreeSurface(ours);
}

INSTANTIATE_TEST_SUITE_P(Colours, BlendedFillMatchesTheRenderers,
                         ::testing::Values(Fill{210, 180, 130, 255}, Fill{210, 180, 130, 128},
                                           Fill{210, 180, 130, 1}, Fill{0, 0, 0, 77},
                                           Fill{255, 255, 255, 200}, Fill{12, 250, 99, 254},
                                           Fill{140, 100, 60, 0}),
                         [](const ::testing::TestParamInfo<Fill>& info) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // so the values are joined as in rgb210_180_130_alpha128.
                             const Fill& f = info.param;
                             return "rgb" + std::to_string(f.r) + "_" + std::to_string(f.g) + "_" +
                                    std::to_string(f.b) + "_alpha" + std::to_string(f.a);
                         });

// A second colour after the first gives its own table, not the one kept from before.
TEST(BlendedFill, ATableIsMadeForEachColour) {
    platform::BlendedFill fill;
    ASSERT_TRUE(fill.Prepare(255, 255, 255, 128));
    std::uint32_t light = 0x000000, dark = 0x000000;
    fill.Apply(&light, 1, 1, 1);
    // Black over black must stay 0; a white table left in use would lighten this pixel just as it
    // did the first one.
    ASSERT_TRUE(fill.Prepare(0, 0, 0, 128));
    fill.Apply(&dark, 1, 1, 1);
    EXPECT_GT(light & 0xff, 100u);
    EXPECT_EQ(dark & 0xffffff, 0u);
}

}  // namespace
