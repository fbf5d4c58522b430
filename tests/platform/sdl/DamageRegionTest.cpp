#include <gtest/gtest.h>

#include "platform/sdl/DamageRegion.h"

namespace {

using platform::DamageRegion;
using platform::PixelRect;

constexpr PixelRect kScreen{0, 0, 1000, 1000};

// Every pixel of `r` is in the region.
bool damaged(const DamageRegion& d, PixelRect r) {
    // Samples every fifth pixel in each direction; one sample outside all the rectangles is enough
    // to fail.
    for (int y = r.y; y < r.bottom(); y += 5)
        for (int x = r.x; x < r.right(); x += 5) {
            bool in = false;
            for (const PixelRect& p : d.rects()) in = in || p.Contains({x, y, 1, 1});
            if (!in) return false;
        }
    return true;
}

TEST(DamageRegion, NearbyRectanglesMergeAndFarOnesStayApartWithoutOverlapping) {
    DamageRegion d(kScreen);
    d.Add({10, 10, 20, 20});
    d.Add({25, 12, 20, 20});    // overlaps the first
    d.Add({700, 700, 10, 10});  // far away
    d.Add({-50, -50, 70, 70});  // partly off the screen
    d.Finish();
    ASSERT_EQ(d.rects().size(), 2u);
    for (std::size_t i = 0; i < d.rects().size(); ++i) {
        EXPECT_TRUE(kScreen.Contains(d.rects()[i]));
        for (std::size_t j = i + 1; j < d.rects().size(); ++j)
            EXPECT_FALSE(d.rects()[i].Overlaps(d.rects()[j]));
    }
    // Cut to the screen, the last rectangle ends at 20, 20 and overlaps the first. The three near
    // ones become one box reaching x = 45 and y = 32, corners included.
    EXPECT_TRUE(damaged(d, {0, 0, 45, 32}));
    EXPECT_TRUE(damaged(d, {700, 700, 10, 10}));
}

TEST(DamageRegion, ManyPiecesAreFewRectanglesAndMostOfTheScreenIsTheWhole) {
    DamageRegion d(kScreen);
    // Eight columns by five rows of separate squares. Merging may cover extra pixels, but may not
    // lose a square.
    for (int i = 0; i < 40; ++i) d.Add({(i % 8) * 120, (i / 8) * 150, 10, 10});
    d.Finish();
    EXPECT_LE(static_cast<int>(d.rects().size()), DamageRegion::kMaxRects);
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(damaged(d, {(i % 8) * 120, (i / 8) * 150, 10, 10}));

    DamageRegion most(kScreen);
    // 700 of 1000 rows is 70% of the screen, enough to be treated as all of it.
    most.Add({0, 0, 1000, 700});
    most.Finish();
    EXPECT_TRUE(most.whole());
}

// A thin frame drawn round a large still area (its four sides meeting at the corners) is redrawn as
// its sides, not as the box they enclose; a piece inside a rectangle already there adds nothing.
TEST(DamageRegion, TheSidesOfAFrameStayThinWhereTheyMeet) {
    const PixelRect sides[4] = {{84, 64, 812, 8}, {84, 64, 8, 812}, {888, 64, 8, 812}, {84, 868, 812, 8}};
    DamageRegion d(kScreen);
    for (const PixelRect& s : sides) d.Add(s);
    d.Add({300, 400, 100, 100});
    d.Add({320, 420, 20, 20});  // inside the last
    d.Finish();
    EXPECT_FALSE(d.whole());
    for (std::size_t i = 0; i < d.rects().size(); ++i)
        for (std::size_t j = i + 1; j < d.rects().size(); ++j)
            EXPECT_FALSE(d.rects()[i].Overlaps(d.rects()[j]));
    for (const PixelRect& s : sides) EXPECT_TRUE(damaged(d, s));
    EXPECT_TRUE(damaged(d, {300, 400, 100, 100}));
    // The four sides less their shared corners, and the square.
    EXPECT_EQ(d.area(), 2 * 812 * 8 + 2 * (812 - 16) * 8 + 100 * 100);
}

}  // namespace
