#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/RowWorkers.h"
#include "platform/sdl/TurnedPicture.h"

namespace {

using platform::PixelRect;
using platform::TurnedPicture;

constexpr std::uint32_t kRed = 0xffc02010u, kBlue = 0xff1030c0u, kHalfWhite = 0x80808080u;  // premultiplied
constexpr std::uint32_t kGround = 0xff202020u;

// A picture from rows of letters: R red, B blue, W half-transparent white, . clear.
std::vector<std::uint32_t> picture(const std::vector<std::string>& rows) {
    std::vector<std::uint32_t> px;
    for (const std::string& row : rows)
        for (char c : row) px.push_back(c == 'R' ? kRed : c == 'B' ? kBlue : c == 'W' ? kHalfWhite : 0u);
    return px;
}

struct Frame {
    int w, h;
    std::vector<std::uint32_t> px;
    Frame(int width, int height, std::uint32_t fill = kGround)
        : w(width), h(height), px(width * height, fill) {}
    std::uint32_t at(int x, int y) const { return px[y * w + x] & 0xffffffu; }
};

const std::vector<std::string> kArrow{
    "RRRRRRRR", "RRRRRRRR", "RRBBBBRR", "RRBBBBRR", "RRRRRRRR", "RRRRRRRR",
};

TEST(TurnedPicture, UnturnedAtWholePixelsItIsTheSamePictureOverTheGround) {
    const auto src = picture({"RB.R", "WRB."});
    TurnedPicture p;
    p.Assign(src.data(), 4, 2, 4);
    Frame f(10, 10);
    p.Draw(f.px.data(), f.w, {0, 0, 10, 10}, 3, 4, 5, 5, 0);
    EXPECT_EQ(f.at(3, 4), kRed & 0xffffff);
    EXPECT_EQ(f.at(4, 4), kBlue & 0xffffff);
    EXPECT_EQ(f.at(5, 4), kGround & 0xffffff);  // clear leaves the ground
    EXPECT_EQ(f.at(6, 4), kRed & 0xffffff);     // up to the last column
    EXPECT_EQ(f.at(4, 5), kRed & 0xffffff);
    // Half-clear white over the ground: 0x80 + 0x20 * 127 / 255.
    EXPECT_EQ(f.at(3, 5), 0x909090u);
    EXPECT_EQ(f.at(2, 4), kGround & 0xffffff);
}

TEST(TurnedPicture, AQuarterTurnIsTheRowsBecomingColumns) {
    const auto src = picture(kArrow);
    TurnedPicture p;
    p.Assign(src.data(), 8, 6, 8);
    Frame f(20, 20);
    // Unturned at (6, 7), its centre is the pivot (10, 10). A quarter turn clockwise takes the
    // texel centre (6.5 + x, 7.5 + y) to (12.5 - y, 6.5 + x): the top row becomes the right column.
    p.Draw(f.px.data(), f.w, {0, 0, 20, 20}, 6, 7, 10, 10, 90);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const int X = 12 - y, Y = 6 + x;
            EXPECT_EQ(f.at(X, Y), src[y * 8 + x] & 0xffffff) << "texel " << x << "," << y;
        }
}

TEST(TurnedPicture, WritesNothingOutsideItsBoundsOrTheClip) {
    const auto src = picture(kArrow);
    TurnedPicture p;
    p.Assign(src.data(), 8, 6, 8);
    for (float degrees : {0.f, 17.f, 45.f, 133.f, -60.f}) {
        Frame f(40, 40, 0xff000001u);
        const PixelRect clip{5, 8, 30, 24};
        p.Draw(f.px.data(), f.w, clip, 14.3f, 15.6f, 18, 19, degrees);
        const PixelRect bounds = TurnedPicture::Bounds(8, 6, 14.3f, 15.6f, 18, 19, degrees);
        int touched = 0;
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x) {
                if (f.at(x, y) == 0x000001u) continue;
                ++touched;
                EXPECT_TRUE(bounds.Contains({x, y, 1, 1}) && clip.Contains({x, y, 1, 1}))
                    << degrees << " degrees: pixel " << x << "," << y;
            }
        EXPECT_GT(touched, 30) << degrees;
    }
}

TEST(TurnedPicture, OverABackgroundEveryPixelOfTheClipIsWritten) {
    const auto src = picture(kArrow);
    TurnedPicture p;
    p.Assign(src.data(), 8, 6, 8);
    Frame background(30, 30, 0xff445566u), f(30, 30, 0xff000001u);
    const PixelRect clip{2, 3, 25, 22};
    p.Draw(f.px.data(), f.w, clip, 11, 12, 15, 15, 30, background.px.data(), background.w);
    Frame plain = background;
    p.Draw(plain.px.data(), plain.w, clip, 11, 12, 15, 15, 30);
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            if (clip.Contains({x, y, 1, 1}))
                EXPECT_EQ(f.at(x, y), plain.at(x, y)) << x << "," << y;
            else
                EXPECT_EQ(f.at(x, y), 0x000001u) << x << "," << y;
        }
}

TEST(TurnedPicture, InAFlatAreaATurnedPictureKeepsItsColourExactly) {
    std::vector<std::string> rows(40, std::string(40, 'B'));
    const auto src = picture(rows);
    TurnedPicture p;
    p.Assign(src.data(), 40, 40, 40);
    Frame f(80, 80);
    p.Draw(f.px.data(), f.w, {0, 0, 80, 80}, 20, 20, 40, 40, 23);
    // Well inside, sampling between equal texels gives that texel.
    for (int y = 30; y < 50; ++y)
        for (int x = 30; x < 50; ++x) EXPECT_EQ(f.at(x, y), kBlue & 0xffffff);
    // Its edge is softened, not stepped: some pixel is between the blue and the ground.
    bool between = false;
    for (int x = 0; x < 80 && !between; ++x) {
        const std::uint32_t v = f.at(x, 40);
        between = v != (kBlue & 0xffffff) && v != (kGround & 0xffffff);
    }
    EXPECT_TRUE(between);
}

// Drawn in pieces (the parts of a frame that changed), a turned picture is the one drawn whole.
TEST(TurnedPicture, UnderAnyClipEachPixelIsTheSame) {
    std::vector<std::string> rows;
    for (int y = 0; y < 30; ++y) {
        std::string row;
        for (int x = 0; x < 40; ++x) row += "RBW."[(x / 3 + y / 4 + (x * y) % 5) % 4];
        rows.push_back(row);
    }
    const auto src = picture(rows);
    TurnedPicture p;
    p.Assign(src.data(), 40, 30, 40);
    Frame whole(120, 120);
    p.Draw(whole.px.data(), whole.w, {0, 0, 120, 120}, 40.3f, 45.7f, 60.1f, 59.8f, 37.f, nullptr, 0, 1.3f);
    for (const PixelRect clip :
         {PixelRect{31, 17, 23, 61}, PixelRect{64, 40, 9, 9}, PixelRect{0, 70, 120, 3}}) {
        Frame part(120, 120);
        p.Draw(part.px.data(), part.w, clip, 40.3f, 45.7f, 60.1f, 59.8f, 37.f, nullptr, 0, 1.3f);
        for (int y = clip.y; y < clip.bottom(); ++y)
            for (int x = clip.x; x < clip.right(); ++x)
                EXPECT_EQ(part.at(x, y), whole.at(x, y)) << x << "," << y;
    }
}

TEST(TurnedPicture, ScaledItCoversMoreAndFadedItLetsTheGroundThrough) {
    const std::vector<std::string> rows(10, std::string(10, 'B'));
    const auto src = picture(rows);
    TurnedPicture p;
    p.Assign(src.data(), 10, 10, 10);
    Frame f(60, 60);
    // Unturned at (25, 25), its centre (30, 30) the pivot; twice its size it reaches 20 to 40.
    p.Draw(f.px.data(), f.w, {0, 0, 60, 60}, 25, 25, 30, 30, 0, nullptr, 0, 2);
    EXPECT_EQ(f.at(21, 30), kBlue & 0xffffff);
    EXPECT_EQ(f.at(38, 38), kBlue & 0xffffff);
    EXPECT_EQ(f.at(17, 30), kGround & 0xffffff);
    Frame faded(60, 60);
    p.Draw(faded.px.data(), faded.w, {0, 0, 60, 60}, 25, 25, 30, 30, 0, nullptr, 0, 1, 128);
    // Half of the blue over half of the ground, each channel within one level.
    const std::uint32_t v = faded.at(30, 30);
    const int want[3] = {(0x10 * 128 + 0x20 * 127) / 255, (0x30 * 128 + 0x20 * 127) / 255,
                         (0xc0 * 128 + 0x20 * 127) / 255};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(static_cast<int>((v >> (16 - 8 * i)) & 0xff), want[i], 1) << i;
}

// A thin picture (most of its squares clear) turned is drawn stepping over its clear squares:
// every pixel is the one sampling each point gives, at any angle, scale, fade, clip, and over a
// background or the frame.
TEST(TurnedPicture, SteppingOverClearSquaresChangesNoPixel) {
    const int side = 90;
    std::vector<std::uint32_t> src(side * side, 0u);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int across = std::abs(x - (side - 1 - y));
            if (across < 3 + (x + y) % 4) src[y * side + x] = (x + 2 * y) % 3 == 0 ? kHalfWhite : kRed;
            // Patches whose edges fall on the squares' edges (the picture sits inside a one-texel
            // border), where a step too many or a square marked clear wrongly would show.
            const int px = (x + 1) / 16, py = (y + 1) / 16;
            if ((px * 3 + py * 5) % 7 == 0) src[y * side + x] = (x * y) % 5 < 2 ? kBlue : kHalfWhite;
        }
    src[side * 50 + 10] = kRed;  // a lone texel out in the clear
    TurnedPicture quick, slow;
    quick.Assign(src.data(), side, side, side);
    slow.Assign(src.data(), side, side, side);
    slow.ForgetClearBlocks();
    Frame ground(200, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            ground.px[y * 200 + x] = 0xff000000u | static_cast<std::uint32_t>(x * 977 + y * 131);
    struct Case {
        float degrees, scale;
        std::uint32_t alpha;
        PixelRect clip;
        bool background;
    };
    const Case cases[] = {
        {153.9f, 1, 255, {0, 0, 200, 200}, false},   {112.4f, 1, 255, {0, 0, 200, 200}, true},
        {33.f, 1.7f, 255, {0, 0, 200, 200}, false},  {-71.f, 0.6f, 128, {0, 0, 200, 200}, false},
        {200.f, 1.2f, 90, {17, 40, 120, 70}, true},  {0.3f, 1, 255, {50, 0, 31, 200}, false},
        {-90.5f, 2.5f, 255, {0, 100, 200, 9}, true}, {45.f, 1, 200, {60, 60, 80, 80}, true},
    };
    int drawn = 0;
    for (const Case& c : cases) {
        Frame a(200, 200), b(200, 200);
        a.px = ground.px;
        b.px = ground.px;
        const std::uint32_t* under = c.background ? ground.px.data() : nullptr;
        Frame out(200, 200, 0u), outSlow(200, 200, 0u);
        std::uint32_t* dstA = c.background ? out.px.data() : a.px.data();
        std::uint32_t* dstB = c.background ? outSlow.px.data() : b.px.data();
        quick.Draw(dstA, 200, c.clip, 55.5f, 52.25f, 100.f, 97.7f, c.degrees, under, 200, c.scale, c.alpha);
        slow.Draw(dstB, 200, c.clip, 55.5f, 52.25f, 100.f, 97.7f, c.degrees, under, 200, c.scale, c.alpha);
        const std::vector<std::uint32_t>& pa = c.background ? out.px : a.px;
        const std::vector<std::uint32_t>& pb = c.background ? outSlow.px : b.px;
        for (int i = 0; i < 200 * 200; ++i) {
            ASSERT_EQ(pa[i], pb[i]) << c.degrees << " at " << i % 200 << "," << i / 200;
            drawn += pa[i] != (c.background ? 0u : ground.px[i]);
        }
    }
    // The cases drew the picture, not nothing.
    EXPECT_GT(drawn, 8 * 400);
}

// Memory reserved ahead (or traded from another picture) holds the next picture as freshly made
// memory does: the same pixels whatever was in it before, and no new block when it fits.
TEST(TurnedPicture, ReservedOrTradedMemoryDrawsAsFreshMemoryDoes) {
    const auto arrow = picture(kArrow), other = picture({"WWWWWWWW", "BBBBBBBB", "WWWWWWWW"});
    TurnedPicture fresh;
    fresh.Assign(arrow.data(), 8, 6, 8);
    Frame want(20, 20);
    fresh.Draw(want.px.data(), want.w, {0, 0, 20, 20}, 6, 7, 10, 10, 33);

    TurnedPicture reserved;
    reserved.Reserve(8, 6);
    EXPECT_TRUE(reserved.empty()) << "reserved memory holds nothing to draw yet";
    const std::size_t block = reserved.blockBytes();
    EXPECT_GE(block, std::size_t{10} * 8 * 5);
    Frame none(20, 20);
    reserved.Draw(none.px.data(), none.w, {0, 0, 20, 20}, 6, 7, 10, 10, 33);
    EXPECT_EQ(none.px, Frame(20, 20).px);

    // Another picture first, traded into it, then the arrow over what that left.
    TurnedPicture used;
    used.Assign(other.data(), 8, 3, 8);
    reserved.Swap(used);
    EXPECT_EQ(reserved.width(), 8);
    EXPECT_EQ(reserved.height(), 3);
    EXPECT_TRUE(used.empty());
    EXPECT_EQ(used.blockBytes(), block) << "the trade hands the reserved memory over";
    used.Assign(arrow.data(), 8, 6, 8);
    EXPECT_EQ(used.blockBytes(), block) << "a picture that fits goes into the memory there";
    Frame got(20, 20);
    used.Draw(got.px.data(), got.w, {0, 0, 20, 20}, 6, 7, 10, 10, 33);
    EXPECT_EQ(got.px, want.px);

    Frame traded(20, 20), direct(20, 20);
    reserved.Draw(traded.px.data(), traded.w, {0, 0, 20, 20}, 6, 7, 10, 10, 33);
    TurnedPicture plain;
    plain.Assign(other.data(), 8, 3, 8);
    plain.Draw(direct.px.data(), direct.w, {0, 0, 20, 20}, 6, 7, 10, 10, 33);
    EXPECT_EQ(traded.px, direct.px) << "the traded picture draws as it did";
}

// A picture assigned with its rows shared among helper threads is the one assigned on one thread,
// as it was given or with its colours still to be multiplied by their alpha.
TEST(TurnedPicture, AssignedOnSeveralThreadsItDrawsAsAssignedOnOne) {
    constexpr int kW = 70, kH = 53;  // rows in several blocks of the helpers, one part block
    std::vector<std::uint32_t> src(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Flat runs (where a sample is the texel itself) broken by edges of all kinds.
            const std::uint32_t a = (x / 9 + y / 7) % 3 == 0     ? 0u
                                    : (x * 37 + y * 11) % 5 == 0 ? 0x60u
                                                                 : 0xffu;
            // Colours at most their alpha, as a composed picture's are.
            const std::uint32_t r = (x / 5) * 40u % (a + 1), g = (y / 4) * 60u % (a + 1), b = x * y % (a + 1);
            src[static_cast<std::size_t>(y * kW + x)] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    platform::RowWorkers workers(3);
    for (const bool straight : {false, true}) {
        TurnedPicture one, shared;
        one.Assign(src.data(), kW, kH, kW, straight);
        shared.Assign(src.data(), kW, kH, kW, straight, workers);
        for (const float degrees : {0.f, 17.f, 90.f}) {
            Frame a(120, 120), b(120, 120);
            one.Draw(a.px.data(), a.w, {0, 0, 120, 120}, 25, 33, 60, 60, degrees);
            shared.Draw(b.px.data(), b.w, {0, 0, 120, 120}, 25, 33, 60, 60, degrees);
            EXPECT_EQ(a.px, b.px) << (straight ? "straight" : "premultiplied") << " at " << degrees;
            EXPECT_NE(a.px, Frame(120, 120).px) << "the picture shows";
        }
    }
}

}  // namespace
