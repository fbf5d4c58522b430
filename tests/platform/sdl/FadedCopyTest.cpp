/*
 * Holds hand-written pixel blending to the results of SDL's software paths: a tinted, faded copy
 * against SDL_BlitSurface, and a blended fill against SDL_RenderFillRect. In both comparisons the
 * same ground is laid twice, SDL draws on one and the tested function on the other, and the colour
 * bits must agree exactly. Smaller grounds with known numbers show that pitches and offsets
 * confine the writing to the asked rectangle. A further test uploads a picture as a texture, reads
 * its pixels back, and checks that it draws like an ordinary texture.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/FadedCopy.h"

namespace {

using platform::BlendFaded;

// Every alpha along a row, colours and the ground under them varied down the rows.
constexpr int kW = 256, kH = 48;

// Alpha is the column, so a row of 256 holds each alpha once. The colours wrap at 256: x = 2, y =
// 1 gives alpha 2, red 67, green 26 (282 wrapped) and blue 103. The cast before the shift by 24
// matters, as an x of 128 or more would not fit a signed int there.
std::uint32_t source_pixel(int x, int y) {
    const std::uint32_t r = (y * 53 + x * 7) & 0xff, g = (y * 29 + 255 - x) & 0xff,
                        b = (y * 97 + x * 3) & 0xff;
    return (static_cast<std::uint32_t>(x) << 24) | (r << 16) | (g << 8) | b;
}

// The top byte stays 0, as the RGB888 target has no alpha. The column factors 11, 3 and -1 are
// odd, so each row takes every channel through all its levels.
std::uint32_t ground_pixel(int x, int y) {
    const std::uint32_t r = (x * 11 + y * 5) & 0xff, g = (x * 3 + y * 71) & 0xff,
                        b = (255 - x + y * 13) & 0xff;
    return (r << 16) | (g << 8) | b;
}

// Factors out of 255 for the source's channels and its alpha; 255 leaves a channel as it is.
struct Modulation {
    std::uint8_t r, g, b, a;
};

class FadedCopyMatchesTheRenderersBlit : public ::testing::TestWithParam<Modulation> {};

TEST_P(FadedCopyMatchesTheRenderersBlit, PixelForPixel) {
    const Modulation m = GetParam();
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(src && dst);
    std::vector<std::uint32_t> ours(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            static_cast<std::uint32_t*>(src->pixels)[y * src->pitch / 4 + x] = source_pixel(x, y);
            static_cast<std::uint32_t*>(dst->pixels)[y * dst->pitch / 4 + x] = ground_pixel(x, y);
            ours[y * kW + x] = ground_pixel(x, y);
        }
    // SDL keeps blend mode, tint and fade on the source surface and applies them in the blit;
    // BlendFaded takes the same four numbers as arguments.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(src, m.r, m.g, m.b);
    SDL_SetSurfaceAlphaMod(src, m.a);
    ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0);
    BlendFaded(static_cast<const std::uint32_t*>(src->pixels), src->pitch / 4, ours.data(), kW, kW, kH, m.r,
               m.g, m.b, m.a);
    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The top byte is unused in RGB888, so it is masked off on both sides and only colour
            // can count as a difference.
            const std::uint32_t theirs =
                static_cast<std::uint32_t*>(dst->pixels)[y * dst->pitch / 4 + x] & 0xffffff;
            if ((ours[y * kW + x] & 0xffffff) != theirs && ++differing <= 3)
                ADD_FAILURE() << "at " << x << "," << y << std::hex << ": " << ours[y * kW + x] << " against "
                              << theirs;
        }
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

// Fades without a tint come first, with the ends and the values about the middle where rounding is
// likeliest to go astray; then tints at full alpha, then both together.
INSTANTIATE_TEST_SUITE_P(FadesAndTints, FadedCopyMatchesTheRenderersBlit,
                         ::testing::Values(Modulation{255, 255, 255, 0}, Modulation{255, 255, 255, 1},
                                           Modulation{255, 255, 255, 2}, Modulation{255, 255, 255, 64},
                                           Modulation{255, 255, 255, 127}, Modulation{255, 255, 255, 128},
                                           Modulation{255, 255, 255, 200}, Modulation{255, 255, 255, 254},
                                           Modulation{200, 100, 30, 255}, Modulation{0, 255, 1, 255},
                                           Modulation{90, 180, 254, 77}, Modulation{254, 1, 128, 180}),
                         [](const ::testing::TestParamInfo<Modulation>& info) {
                             const Modulation& m = info.param;
                             return "rgb" + std::to_string(m.r) + "_" + std::to_string(m.g) + "_" +
                                    std::to_string(m.b) + "_alpha" + std::to_string(m.a);
                         });

TEST(FadedCopy, OnlyTheAskedRectangleOfTheGroundChanges) {
    // A 4 x 3 picture blended into the middle of a 6 x 5 ground, rows apart by the pitches.
    std::vector<std::uint32_t> src(5 * 3, 0xff804020u), ground(6 * 5, 0x00102030u);
    // The source has 5 pixels to a row but only 4 are drawn; 6 + 1 starts the target at row 1,
    // column 1. Opaque pixels faded by 128 leave 127 parts of ground, so red is 128 * 128 / 255 =
    // 64 plus 127 * 16 / 255 = 7, giving 71.
    BlendFaded(src.data(), 5, ground.data() + 6 + 1, 6, 4, 3, 255, 255, 255, 128);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 5 && y >= 1 && y < 4;
            if (inside)
                EXPECT_NE(ground[y * 6 + x], 0x00102030u) << x << "," << y;
            else
                EXPECT_EQ(ground[y * 6 + x], 0x00102030u) << x << "," << y;
        }
    // Half of 0x80 over 0x10 and so on, rounded down at each step.
    EXPECT_EQ(ground[6 + 1], ((0x80 * 128 / 255 + 127 * 0x10 / 255) << 16) |
                                 ((0x40 * 128 / 255 + 127 * 0x20 / 255) << 8) |
                                 (0x20 * 128 / 255 + 127 * 0x30 / 255));
}

TEST(FadedCopy, ThePictureKeepsItsPixelsReadableOnTheSoftwareRenderer) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer);
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    // Steps of 12 spread the 20 columns over alphas 0 to 228.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            static_cast<std::uint32_t*>(art->pixels)[y * art->pitch / 4 + x] = source_pixel(x * 12, y);
    SDL_Texture* texture = platform::UploadPicture(renderer, art);
    ASSERT_TRUE(texture);
    const std::uint32_t* pixels = nullptr;
    int pitch = 0;
    ASSERT_TRUE(platform::PicturePixels(texture, pixels, pitch));
    // Whole words are compared, so alpha must come back too and the colours must not have been
    // multiplied by it.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(pixels[y * pitch + x], source_pixel(x * 12, y)) << x << "," << y;

    // Drawn by the renderer it is the picture a plain texture of the same pixels makes.
    SDL_Texture* plain = SDL_CreateTextureFromSurface(renderer, art);
    std::vector<std::uint32_t> frames[2];
    SDL_Texture* both[2] = {texture, plain};
    // Each pass clears to the same colour first, or the second picture would be blended over the
    // first. The destination is as large as the picture, so no scaling enters the comparison.
    for (int i = 0; i < 2; ++i) {
        SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(both[i], SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(both[i], 150);
        const SDL_Rect d{5, 7, 20, 10};
        SDL_RenderCopy(renderer, both[i], nullptr, &d);
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const std::uint32_t*>(target->pixels);
        frames[i].assign(p, p + target->pitch / 4 * target->h);
    }
    EXPECT_EQ(frames[0], frames[1]);

    // Not a picture it made: nothing to read.
    EXPECT_FALSE(platform::PicturePixels(plain, pixels, pitch));
    // Textures go before their renderer, which would otherwise free them itself, and the target
    // surface goes last because the renderer draws into it.
    SDL_DestroyTexture(plain);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(art);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace

namespace {

// A software renderer drawing into a surface of the window's format, its ground set pixel by pixel.
struct SoftwareFrame {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    // If the surface cannot be made the renderer stays null, so a test need check only the
    // renderer.
    SoftwareFrame(int w, int h) {
        target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (target) renderer = SDL_CreateSoftwareRenderer(target);
    }
    // The renderer goes first, as it still refers to the surface; either pointer may be null after
    // a failed construction.
    ~SoftwareFrame() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
    }
    // SDL counts pitch in bytes, hence the division by 4 to step in pixels.
    std::uint32_t* row(int y) const {
        return static_cast<std::uint32_t*>(target->pixels) +
               static_cast<std::ptrdiff_t>(y) * target->pitch / 4;
    }
};

struct Fill {
    std::uint8_t r, g, b, a;
};

class BlendedFillMatchesTheRenderersFill : public ::testing::TestWithParam<Fill> {};

TEST_P(BlendedFillMatchesTheRenderersFill, OverEveryGroundLevel) {
    // Each row's ground runs through every level of each channel, so every (level, alpha) pair
    // of the fill is met.
    const Fill f = GetParam();
    SoftwareFrame frame(256, 3);
    ASSERT_TRUE(frame.renderer);
    std::vector<std::uint32_t> ours(256 * 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 256; ++x) {
            const std::uint32_t v = static_cast<std::uint32_t>(x);
            // Each channel rises plainly in one row, falls in another and is scattered by an odd
            // factor in the third. At x = 100 the first row has red 100, green 155 and blue 188
            // (700 wrapped).
            const std::uint32_t ground = y == 0   ? (v << 16) | ((255 - v) << 8) | (v * 7 & 0xff)
                                         : y == 1 ? ((v * 3 & 0xff) << 16) | (v << 8) | (255 - v)
                                                  : ((255 - v) << 16) | ((v * 11 & 0xff) << 8) | v;
            frame.row(y)[x] = ground;
            ours[y * 256 + x] = ground;
        }
    // A renderer's draw blend mode starts as none, which would overwrite the ground instead of
    // mixing with it.
    SDL_SetRenderDrawBlendMode(frame.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(frame.renderer, f.r, f.g, f.b, f.a);
    const SDL_Rect all{0, 0, 256, 3};
    ASSERT_EQ(SDL_RenderFillRect(frame.renderer, &all), 0);
    SDL_RenderFlush(frame.renderer);
    platform::BlendFill(ours.data(), 256, 256, 3, f.r, f.g, f.b, f.a);
    int differing = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 256; ++x)
            if ((ours[y * 256 + x] & 0xffffff) != (frame.row(y)[x] & 0xffffff) && ++differing <= 3)
                ADD_FAILURE() << "at " << x << "," << y << std::hex << ": " << ours[y * 256 + x]
                              << " against " << frame.row(y)[x];
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Colours, BlendedFillMatchesTheRenderersFill,
                         ::testing::Values(Fill{92, 69, 41, 4}, Fill{28, 22, 18, 130}, Fill{255, 255, 255, 1},
                                           Fill{255, 255, 255, 254}, Fill{0, 0, 0, 128},
                                           Fill{200, 17, 250, 77}, Fill{1, 254, 128, 200},
                                           Fill{90, 180, 30, 255}),
                         [](const ::testing::TestParamInfo<Fill>& info) {
                             const Fill& f = info.param;
                             return "rgb" + std::to_string(f.r) + "_" + std::to_string(f.g) + "_" +
                                    std::to_string(f.b) + "_alpha" + std::to_string(f.a);
                         });

TEST(BlendedFill, OnlyTheAskedRectangleChanges) {
    std::vector<std::uint32_t> ground(7 * 4, 0x00a0b0c0u);
    // The fill starts at row 1, column 2 and is 3 wide and 2 high, so it covers columns 2 to 4 of
    // rows 1 and 2.
    platform::BlendFill(ground.data() + 7 + 2, 7, 3, 2, 10, 20, 30, 100);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            // The two products are rounded down separately before they are added. Green is 2000 /
            // 255 = 7 plus 27280 / 255 = 106, so 113, where dividing the sum once would give 114.
            // No mask is used here, so the top byte must stay 0 as well.
            const std::uint32_t want = inside ? ((10 * 100 / 255 + 155 * 0xa0 / 255) << 16) |
                                                    ((20 * 100 / 255 + 155 * 0xb0 / 255) << 8) |
                                                    (30 * 100 / 255 + 155 * 0xc0 / 255)
                                              : 0x00a0b0c0u;
            EXPECT_EQ(ground[y * 7 + x], want) << x << "," << y;
        }
}

}  // namespace
