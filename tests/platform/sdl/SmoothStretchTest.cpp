#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/FadedCopy.h"
#include "platform/sdl/SmoothStretch.h"

namespace {

using platform::CopyColour;
using platform::PixelRect;
using platform::SmoothStretch;

// A picture with every channel varied, see-through edges and sharp steps, so any weight or
// rounding off shows.
std::uint32_t source_pixel(int x, int y) {
    const std::uint32_t a = (x * 37 + y * 11) & 0xff, r = (y * 53 + x * 7) & 0xff,
                        g = ((x / 3) % 2 ? 255 - y * 5 : x * 29) & 0xff, b = (x * y * 3 + 17) & 0xff;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

struct Sizes {
    int srcW, srcH, dstW, dstH;
};

SDL_Surface* make_source(const Sizes& s) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, s.srcW, s.srcH, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; src && y < s.srcH; ++y)
        for (int x = 0; x < s.srcW; ++x)
            static_cast<std::uint32_t*>(src->pixels)[y * src->pitch / 4 + x] = source_pixel(x, y);
    return src;
}

class SmoothStretchMatchesTheRenderers : public ::testing::TestWithParam<Sizes> {};

// Every pixel as SDL's own linear stretch gives it, whole and in parts.
TEST_P(SmoothStretchMatchesTheRenderers, PixelForPixel) {
    const Sizes s = GetParam();
    SDL_Surface* src = make_source(s);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, s.dstW, s.dstH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(src && dst);
    ASSERT_EQ(SDL_SoftStretchLinear(src, nullptr, dst, nullptr), 0) << SDL_GetError();
    const SmoothStretch stretch(static_cast<const std::uint32_t*>(src->pixels), s.srcW, s.srcH,
                                src->pitch / 4, s.dstW, s.dstH);
    ASSERT_TRUE(stretch.usable());
    // The whole picture, then an inner part in two bands of rows, as helper threads share it.
    const PixelRect whole{0, 0, s.dstW, s.dstH};
    const PixelRect inner{s.dstW / 3, s.dstH / 4, s.dstW - s.dstW / 3 - s.dstW / 5,
                          s.dstH - s.dstH / 4 - s.dstH / 7};
    for (const PixelRect& part : {whole, inner}) {
        std::vector<std::uint32_t> ours(static_cast<std::size_t>(part.w) * part.h, 0x12345678u);
        const int middle = part.y + part.h / 2;
        stretch.Rows(part, part.y, middle, ours.data(), part.w);
        stretch.Rows(part, middle, part.bottom(), ours.data(), part.w);
        int differing = 0;
        for (int y = 0; y < part.h; ++y)
            for (int x = 0; x < part.w; ++x) {
                const std::uint32_t theirs =
                    static_cast<std::uint32_t*>(dst->pixels)[(part.y + y) * dst->pitch / 4 + part.x + x];
                const std::uint32_t mine = ours[static_cast<std::size_t>(y) * part.w + x];
                if (mine != theirs && ++differing <= 3)
                    ADD_FAILURE() << "at " << part.x + x << "," << part.y + y << std::hex << ": " << mine
                                  << " against " << theirs;
            }
        EXPECT_EQ(differing, 0) << "part " << part.x << "," << part.y << " " << part.w << "x" << part.h;
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

INSTANTIATE_TEST_SUITE_P(GrowingAndShrinking, SmoothStretchMatchesTheRenderers,
                         ::testing::Values(Sizes{64, 64, 77, 77}, Sizes{64, 64, 50, 50}, Sizes{2, 2, 9, 9},
                                           Sizes{3, 5, 40, 7}, Sizes{100, 60, 101, 61},
                                           Sizes{718, 718, 637, 637}, Sizes{1290, 1290, 1150, 1150},
                                           Sizes{97, 131, 255, 18}, Sizes{255, 18, 97, 131},
                                           Sizes{40, 40, 40, 41}),
                         [](const ::testing::TestParamInfo<Sizes>& info) {
                             const Sizes& s = info.param;
                             return std::to_string(s.srcW) + "x" + std::to_string(s.srcH) + "_to_" +
                                    std::to_string(s.dstW) + "x" + std::to_string(s.dstH);
                         });

// A picture too thin to weigh two pixels across is left to the renderer.
TEST(SmoothStretch, TakesNoPictureThinnerThanTwoPixels) {
    const std::uint32_t pixels[4] = {1, 2, 3, 4};
    EXPECT_FALSE(SmoothStretch(pixels, 1, 4, 1, 8, 8).usable());
    EXPECT_FALSE(SmoothStretch(pixels, 4, 1, 4, 8, 8).usable());
    EXPECT_TRUE(SmoothStretch(pixels, 2, 2, 2, 8, 8).usable());
}

// A window's surface with its own software renderer, a varied ground drawn on it, and a picture
// uploaded as the game uploads its pictures.
struct Window {
    static constexpr int kW = 320, kH = 240;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* picture = nullptr;

    explicit Window(const Sizes& s) {
        if (!renderer) return;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                static_cast<std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] =
                    ((x * 5 + y) & 0xff) << 16 | ((y * 3) & 0xff) << 8 | ((x ^ y) & 0xff);
        SDL_Surface* src = make_source(s);
        picture = platform::UploadPicture(renderer, src);
        SDL_FreeSurface(src);
        if (picture) SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    }
    ~Window() {
        if (picture) SDL_DestroyTexture(picture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xffffff;
    }
};

struct Copy {
    const char* name;
    Sizes sizes;  // the picture's, and the size it is drawn at
    int x, y;     // where it is drawn
    PixelRect clip;
    CopyColour colour;
    bool blend;
};

class StretchedCopyMatchesTheRenderers : public ::testing::TestWithParam<Copy> {};

// The whole window as the renderer's own scaled copy leaves it, the stretching shared out in bands
// over two threads.
TEST_P(StretchedCopyMatchesTheRenderers, WholeWindow) {
    const Copy c = GetParam();
    Window theirs(c.sizes), ours(c.sizes);
    ASSERT_TRUE(theirs.picture && ours.picture);
    const SDL_Rect place{c.x, c.y, c.sizes.dstW, c.sizes.dstH};
    const SDL_Rect clip{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
    SDL_RenderSetClipRect(theirs.renderer, &clip);
    SDL_SetTextureColorMod(theirs.picture, c.colour.r, c.colour.g, c.colour.b);
    SDL_SetTextureAlphaMod(theirs.picture, c.colour.a);
    SDL_SetTextureBlendMode(theirs.picture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    ASSERT_EQ(SDL_RenderCopy(theirs.renderer, theirs.picture, nullptr, &place), 0);
    SDL_RenderFlush(theirs.renderer);

    int bands = 0;
    const platform::RowSharer rows = [&](const PixelRect& r, const std::function<void(int, int)>& job) {
        // One band on a thread of its own, as the renderer's helpers take them.
        const int middle = r.y + r.h / 3;
        std::thread helper([&] { job(middle, r.bottom()); });
        job(r.y, middle);
        helper.join();
        bands += 2;
    };
    ASSERT_TRUE(platform::StretchedCopy(ours.renderer, ours.surface, ours.picture,
                                        {place.x, place.y, place.w, place.h}, c.clip, c.colour, c.blend,
                                        rows));
    EXPECT_GT(bands, 0);
    int differing = 0;
    for (int y = 0; y < Window::kH; ++y)
        for (int x = 0; x < Window::kW; ++x)
            if (ours.at(x, y) != theirs.at(x, y) && ++differing <= 3)
                ADD_FAILURE() << "at " << x << "," << y << std::hex << ": " << ours.at(x, y) << " against "
                              << theirs.at(x, y);
    EXPECT_EQ(differing, 0);
}

constexpr PixelRect kWhole{0, 0, Window::kW, Window::kH};
constexpr CopyColour kPlain{};

INSTANTIATE_TEST_SUITE_P(
    GrowingPictures, StretchedCopyMatchesTheRenderers,
    ::testing::Values(
        Copy{"Growing", {64, 64, 150, 150}, 40, 30, kWhole, kPlain, true},
        Copy{"Shrinking", {200, 120, 131, 77}, 100, 90, kWhole, kPlain, true},
        Copy{"PastTheTopLeft", {90, 90, 260, 260}, -70, -50, kWhole, kPlain, true},
        Copy{"PastTheBottomRightAndCut", {90, 90, 260, 200}, 150, 120, {20, 10, 250, 200}, kPlain, true},
        Copy{"Faded", {64, 64, 150, 150}, 40, 30, kWhole, {255, 255, 255, 100}, true},
        Copy{"Tinted", {64, 64, 97, 150}, 40, 30, kWhole, {200, 100, 50, 255}, true},
        Copy{"FadedPastAnEdge", {90, 90, 260, 260}, 200, -20, kWhole, {90, 180, 254, 77}, true},
        Copy{"Unblended", {64, 64, 150, 150}, 40, 30, kWhole, kPlain, false}),
    [](const ::testing::TestParamInfo<Copy>& info) { return std::string(info.param.name); });

// A copy wholly inside the window that the clip cuts is stretched by the renderer from the part
// left, other pixels than these: it is left to the renderer, untouched.
TEST(StretchedCopy, LeavesACutCopyInsideTheWindowToTheRenderer) {
    const Sizes sizes{64, 64, 150, 150};
    Window ours(sizes);
    ASSERT_TRUE(ours.picture);
    const std::uint32_t before = ours.at(100, 100);
    const platform::RowSharer rows = [](const PixelRect& r, const std::function<void(int, int)>& job) {
        job(r.y, r.bottom());
    };
    EXPECT_FALSE(platform::StretchedCopy(ours.renderer, ours.surface, ours.picture, {40, 30, 150, 150},
                                         {0, 0, 120, 240}, kPlain, true, rows));
    EXPECT_EQ(ours.at(100, 100), before);
    // Drawn at its own size it is no stretch at all.
    const Sizes same{64, 64, 64, 64};
    Window plain(same);
    ASSERT_TRUE(plain.picture);
    EXPECT_FALSE(platform::StretchedCopy(plain.renderer, plain.surface, plain.picture, {10, 10, 64, 64},
                                         kWhole, kPlain, true, rows));
}

}  // namespace
