/*
 * Compares two lists of draw operations and checks which pixels have to be redrawn to turn one
 * frame into the other. FrameDiff::Between adds the differences to a DamageRegion, Finish settles
 * them into rectangles, and HoldScaledWhole then widens the result around scaled pictures. The
 * tests check two sides: changed pixels are covered, and, where areas are compared, nothing more
 * is.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/FrameDiff.h"

namespace {

using platform::DamageRegion;
using platform::DrawOp;
using platform::FrameDiff;
using platform::PixelRect;

constexpr PixelRect kScreen{0, 0, 1000, 1000};

// `dst` is where the picture goes and `bounds` the pixels it touches; they are equal until a clip
// cuts the picture.
DrawOp picture(std::uint64_t id, PixelRect at) {
    DrawOp op;
    op.kind = DrawOp::Kind::Copy;
    op.picture = id;
    op.dst = at;
    op.bounds = at;
    return op;
}

DrawOp opaque_fill(PixelRect at, std::uint8_t shade = 40) {
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.r = op.g = op.b = shade;
    // Without blending the fill hides what is beneath it, which the covered-change test relies on.
    op.blend = false;
    op.dst = at;
    op.bounds = at;
    return op;
}

// Every pixel of `r` is in the damage.
bool damaged(const DamageRegion& d, PixelRect r) {
    // Looks at every fifth pixel both ways, not at each one.
    for (int y = r.y; y < r.bottom(); y += 5)
        for (int x = r.x; x < r.right(); x += 5) {
            bool in = false;
            for (const PixelRect& p : d.rects()) in = in || p.Contains({x, y, 1, 1});
            if (!in) return false;
        }
    return true;
}

DamageRegion diff(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after) {
    DamageRegion d(kScreen);
    FrameDiff::Between(before, after, d);
    d.Finish();
    return d;
}

TEST(FrameDiff, TheSameFrameChangesNothing) {
    const std::vector<DrawOp> frame{opaque_fill(kScreen), picture(1, {10, 10, 50, 50}),
                                    picture(2, {100, 0, 30, 30})};
    DamageRegion d(kScreen);
    // For identical frames the returned count equals the number of operations.
    EXPECT_EQ(FrameDiff::Between(frame, frame, d), frame.size());
    EXPECT_TRUE(d.empty());
}

TEST(FrameDiff, WhatMovedAppearedOrWentIsRedrawnAndNothingElse) {
    // The three pictures lie far apart, so their damage stays in separate rectangles and the areas
    // can simply be added up.
    const DrawOp back = opaque_fill(kScreen), a = picture(1, {10, 10, 50, 50}),
                 b = picture(2, {500, 500, 40, 40}), c = picture(3, {800, 100, 20, 20});
    DrawOp aMoved = a;
    // Ten pixels to the right: old and new places together span x from 10 to 70, which gives the
    // 60 x 50 rectangle in the first case.
    aMoved.dst = aMoved.bounds = {20, 10, 50, 50};
    DrawOp bRetinted = b;
    // Same picture, same place: only the colour differs, and that alone has to count as a change.
    bRetinted.r = 200;

    struct Case {
        const char* what;
        std::vector<DrawOp> before, after;
        std::vector<PixelRect> changed;
    };
    const Case cases[] = {
        {"moved", {back, a, b, c}, {back, aMoved, b, c}, {{10, 10, 60, 50}}},
        {"re-tinted", {back, a, b, c}, {back, a, bRetinted, c}, {b.bounds}},
        {"appeared in the middle", {back, a, c}, {back, a, b, c}, {b.bounds}},
        {"went from the middle", {back, a, b, c}, {back, a, c}, {b.bounds}},
        {"two went, one came", {back, a, b, c}, {back, b}, {a.bounds, c.bounds}},
    };
    for (const Case& k : cases) {
        const DamageRegion d = diff(k.before, k.after);
        long long expected = 0;
        for (const PixelRect& r : k.changed) {
            EXPECT_TRUE(damaged(d, r)) << k.what;
            expected += r.area();
        }
        // Coverage alone would also pass if the whole screen were redrawn; the exact area rules
        // that out. For a and c gone it is 2500 + 400 = 2900.
        EXPECT_EQ(d.area(), expected) << k.what;
    }
}

// A scroll view's mask that grows over a still picture uncovers pixels the last frame cut off.
TEST(FrameDiff, AMaskThatMovesOverAStillPictureRedrawsWhatItUncovers) {
    auto masked = [](PixelRect clip) {
        DrawOp op = picture(1, {0, 0, 100, 100});
        op.clipped = true;
        op.clip = clip;
        // Only the clip and the bounds derived from it differ between the frames. Picture and
        // `dst` stay the same, so comparing those two would miss the change.
        op.bounds = op.dst.Intersect(clip);
        return op;
    };
    const std::vector<DrawOp> before{opaque_fill(kScreen), masked({0, 0, 100, 50})};
    const std::vector<DrawOp> after{opaque_fill(kScreen), masked({0, 0, 100, 100})};
    const DamageRegion d = diff(before, after);
    EXPECT_TRUE(damaged(d, {0, 50, 100, 50}));
}

TEST(FrameDiff, TwoPicturesSwappingPlaceInTheOrderRedrawWhereTheyOverlap) {
    const DrawOp a = picture(1, {100, 100, 100, 100}), b = picture(2, {150, 150, 100, 100});
    const DamageRegion d = diff({a, b}, {b, a});
    // One of the two stays in order; the other's pixels are redrawn, the overlap among them.
    EXPECT_TRUE(damaged(d, {150, 150, 50, 50}));
}

TEST(FrameDiff, AChangeUnderAnOpaqueFillBothFramesDrawLaterDoesNotShow) {
    const DrawOp board = picture(1, {0, 0, 1000, 600});
    DrawOp turned = board;
    turned.picture = 2;
    // The panel hides rows 400 to 600 of the board, so swapping the board's picture shows in the
    // top 400 rows only.
    const DrawOp panel = opaque_fill({0, 400, 1000, 600});
    const DamageRegion under = diff({board, panel}, {turned, panel});
    EXPECT_TRUE(damaged(under, {0, 0, 1000, 400}));
    EXPECT_EQ(under.area(), 1000 * 400);

    // A panel that moved covers nothing it can vouch for: it changed itself.
    DrawOp slid = panel;
    // The old and new panel span rows 400 to 1000 and the board rows 0 to 600, which together make
    // the full screen.
    slid.dst = slid.bounds = {0, 450, 1000, 550};
    const DamageRegion moving = diff({board, panel}, {turned, slid});
    EXPECT_TRUE(damaged(moving, {0, 0, 1000, 1000}));
}

TEST(FrameDiff, AScaledPictureIsRedrawnWholeOrNotAtAll) {
    DrawOp scaled = picture(1, {100, 100, 300, 300});
    scaled.scaled = true;
    const DrawOp mover = picture(2, {350, 350, 20, 20});
    DrawOp moved = mover;
    // The mover's old and new places both lie inside the scaled picture, so the plain difference
    // damages just a part of it.
    moved.dst = moved.bounds = {360, 350, 20, 20};
    const std::vector<DrawOp> before{scaled, mover}, after{scaled, moved};
    DamageRegion d(kScreen);
    FrameDiff::Between(before, after, d);
    d.Finish();
    EXPECT_FALSE(d.HoldsWhole(scaled.bounds));
    // Runs on the finished region and takes the new frame's operations, since those are the ones
    // about to be drawn.
    FrameDiff::HoldScaledWhole(after, d);
    EXPECT_TRUE(d.HoldsWhole(scaled.bounds));
}

}  // namespace
