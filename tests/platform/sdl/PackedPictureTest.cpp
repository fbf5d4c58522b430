/*
 * Checks that a picture packed as runs of equal pixels unpacks to the same pixels, and that one
 * with too many runs or another pixel format comes back empty. Each test paints a surface from a
 * function of x and y, packs it under a byte limit and compares rows without their padding.
 * Surfaces, those from Unpack included, are freed by the test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/PackedPicture.h"

namespace {

using platform::PackedPicture;
using PixelAt = std::function<std::uint32_t(int x, int y)>;

SDL_Surface* surface_of(int w, int h, const PixelAt& at) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        // The pitch is in bytes and may exceed w * 4, so the row is found on a byte pointer before
        // it is read as pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = at(x, y);
    }
    return s;
}

// The pixels of `s`, row after row, without the rows' padding.
std::vector<std::uint32_t> pixels_of(const SDL_Surface* s) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                 y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

struct Case {
    std::string name;
    int w, h;
    PixelAt at;
    // Counted over the pixels in reading order. The spot is 40 pixels, 1 and 40 again, so 3 runs;
    // the see-through case goes 4, 1, 3, 2, 2, 3, 1, so 7.
    std::size_t runs;  // the runs it packs to
};

// Runs go on across rows, so a flat picture is one run and rows of one colour each one a row.
const std::vector<Case> kCases = {
    {"flat", 37, 23, [](int, int) { return 0xff102030u; }, 1},
    {"one colour a row", 19, 11, [](int, int y) { return 0xff000000u | static_cast<std::uint32_t>(y); }, 11},
    {"two bands of rows", 8, 10, [](int, int y) { return y < 4 ? 0xffffffffu : 0xff000000u; }, 2},
    {"stripes down", 6, 5, [](int x, int) { return x % 2 ? 0xffff0000u : 0xff0000ffu; }, 30},
    {"a spot", 9, 9, [](int x, int y) { return x == 4 && y == 4 ? 0xff00ff00u : 0xff202020u; }, 3},
    {"see-through pixels too", 4, 4, [](int x, int y) { return x < y ? 0u : 0x80ffffffu; }, 7},
};

TEST(PackedPictureTest, UnpacksToThePixelsItPacked) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* s = surface_of(c.w, c.h, c.at);
        const PackedPicture packed = PackedPicture::Pack(s, std::size_t{1} << 20);
        ASSERT_FALSE(packed.empty());
        EXPECT_EQ(packed.width(), c.w);
        EXPECT_EQ(packed.height(), c.h);
        // A run takes 8 bytes whatever its length: the flat 37 x 23 picture packs to 8, the 30
        // stripes to 240.
        EXPECT_EQ(packed.bytes(), c.runs * 8);
        SDL_Surface* back = packed.Unpack();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
        EXPECT_EQ(pixels_of(back), pixels_of(s));
        SDL_FreeSurface(back);
        SDL_FreeSurface(s);
    }
}

TEST(PackedPictureTest, APictureOfTooManyRunsOrOfAnotherFormatIsNotPacked) {
    // An odd width: no row ends in the colour the next one starts with, every pixel a run.
    SDL_Surface* checks =
        surface_of(63, 64, [](int x, int y) { return (x + y) % 2 ? 0xffffffffu : 0xff000000u; });
    // 63 * 64 = 4032 runs need 32256 bytes. A limit of 32248 is refused, while the exact size
    // below is accepted, so the limit is inclusive.
    EXPECT_TRUE(PackedPicture::Pack(checks, 63 * 64 * 8 - 8).empty()) << "one run short of the room it needs";
    const PackedPicture whole = PackedPicture::Pack(checks, 63 * 64 * 8);
    ASSERT_FALSE(whole.empty());
    SDL_Surface* back = whole.Unpack();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(pixels_of(back), pixels_of(checks));
    SDL_FreeSurface(back);
    SDL_FreeSurface(checks);

    // Also 32 bits a pixel, but with red and blue in swapped places, so the depth alone does not
    // make a surface packable.
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_TRUE(PackedPicture::Pack(other, std::size_t{1} << 20).empty());
    SDL_FreeSurface(other);
    EXPECT_TRUE(PackedPicture::Pack(nullptr, 1024).empty());
    // A picture that holds nothing unpacks to null, not to an empty surface.
    EXPECT_EQ(PackedPicture().Unpack(), nullptr);
}

}  // namespace
