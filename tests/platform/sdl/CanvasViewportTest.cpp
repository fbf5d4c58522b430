/*
 * Checks how a canvas of 1080 x 1920 units, with y pointing up, is fitted into a window whose y
 * points down. Resize settles one scale and two offsets, and both conversions work from them, so
 * each test calls it first. Space left over is split evenly into bars on either side.
 */
#include <gtest/gtest.h>

#include "platform/sdl/CanvasViewport.h"

namespace {

using engine::Vec2;
using platform::CanvasViewport;

struct FitCase {
    int w, h;
    float scale, offsetX, offsetY;
};

class CanvasViewportFit : public testing::TestWithParam<FitCase> {};

TEST_P(CanvasViewportFit, ScalesToTheShorterFitAndCentres) {
    const FitCase c = GetParam();
    CanvasViewport v;
    v.Resize(c.w, c.h);
    EXPECT_FLOAT_EQ(v.scale(), c.scale);
    EXPECT_FLOAT_EQ(v.offsetX(), c.offsetX);
    EXPECT_FLOAT_EQ(v.offsetY(), c.offsetY);
    // The canvas's top-left corner lands on the offsets, its lower-right on the far edge.
    const Vec2 topLeft = v.CanvasToScreen({0, 1920});
    EXPECT_FLOAT_EQ(topLeft.x, c.offsetX);
    EXPECT_FLOAT_EQ(topLeft.y, c.offsetY);
    const Vec2 lowerRight = v.CanvasToScreen({1080, 0});
    EXPECT_NEAR(lowerRight.x, c.w - c.offsetX, 1e-3);
    EXPECT_NEAR(lowerRight.y, c.h - c.offsetY, 1e-3);
}

// The smaller of the two ratios wins. For 800 x 800 they are 800/1080 = 0.741 and 800/1920 =
// 0.417, so the canvas is 450 pixels wide and the side bars are (800 - 450) / 2 = 175.
INSTANTIATE_TEST_SUITE_P(Windows, CanvasViewportFit,
                         testing::Values(FitCase{1080, 1920, 1, 0, 0}, FitCase{540, 960, 0.5f, 0, 0},
                                         FitCase{800, 800, 800.f / 1920, (800 - 1080 * 800.f / 1920) / 2, 0},
                                         FitCase{1080, 2400, 1, 0, 240},
                                         FitCase{1920, 1080, 0.5625f, 656.25f, 0}));

TEST(CanvasViewport, ScreenToCanvasUndoesCanvasToScreen) {
    CanvasViewport v;
    // The width limits the scale to about 0.648 and leaves bars above and below, so a lost scale,
    // offset or y flip would show.
    v.Resize(700, 1500);
    for (Vec2 p : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{123.5f, 1700}, Vec2{540, 960}}) {
        const Vec2 back = v.ScreenToCanvas(v.CanvasToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-2);
        EXPECT_NEAR(back.y, p.y, 1e-2);
    }
}

TEST(CanvasViewport, ScreenYDownBecomesCanvasYUp) {
    CanvasViewport v;
    v.Resize(540, 960);
    const Vec2 top = v.ScreenToCanvas({270, 0});
    const Vec2 bottom = v.ScreenToCanvas({270, 960});
    EXPECT_FLOAT_EQ(top.y, 1920);
    EXPECT_FLOAT_EQ(bottom.y, 0);
    EXPECT_FLOAT_EQ(top.x, 540);
}

TEST(CanvasViewport, PointsInTheBarsFallOutsideTheCanvas) {
    CanvasViewport v;
    v.Resize(1000, 960);  // bars left and right
    // The scale is 0.5 and each bar 230 pixels wide, so x = 10 maps to (10 - 230) / 0.5 = -440,
    // and 990 maps to 1520. Points are not clamped to the canvas.
    const Vec2 left = v.ScreenToCanvas({10, 480});
    const Vec2 right = v.ScreenToCanvas({990, 480});
    EXPECT_LT(left.x, 0);
    EXPECT_GT(right.x, 1080);
}

TEST(CanvasViewport, AnEmptyWindowMapsWithoutDividingByZero) {
    CanvasViewport v;
    v.Resize(0, 0);
    // A zero scale cannot be inverted, so every screen point is expected at the origin.
    EXPECT_EQ(v.scale(), 0);
    const Vec2 p = v.ScreenToCanvas({10, 10});
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

}  // namespace
