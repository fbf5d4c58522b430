#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/ArtCatalog.h"
#include "engine/render/Sprite.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/IconSet.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SpriteCache.h"
#include "support/TempDir.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Vec2;
using platform::SdlPlatform;

// Channels run from 0 to 255; alpha is dropped when the screenshot is read.
struct Pixel {
    int r, g, b;
};

// An offscreen window with a one-icon set (a full square) and two art entries.
class SdlPlatformTest : public testing::Test {
  protected:
    // Declared before the platform, so the directory also outlives it if members are destroyed
    // without TearDown having run.
    testsupport::TempDir dir{"sdlplatform"};

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::create_directories(dir / "art");
        std::ofstream(dir / "icons.json")
            << R"({"width": 512, "height": 512, "icons": {"block": {"body": "<path fill=\"currentColor\" d=\"M0 0h512v512H0z\"/>"},
                                                   "corner": {"body": "<path fill=\"currentColor\" d=\"M0 0h256v256H0z\"/>"},
                                                   "dots": {"body": "<g fill=\"currentColor\"><circle cx=\"40\" cy=\"40\" r=\"30\"/><circle cx=\"40\" cy=\"126\" r=\"30\"/><circle cx=\"40\" cy=\"212\" r=\"30\"/><circle cx=\"40\" cy=\"298\" r=\"30\"/><circle cx=\"40\" cy=\"384\" r=\"30\"/><circle cx=\"40\" cy=\"470\" r=\"30\"/><circle cx=\"126\" cy=\"40\" r=\"30\"/><circle cx=\"126\" cy=\"126\" r=\"30\"/><circle cx=\"126\" cy=\"212\" r=\"30\"/><circle cx=\"126\" cy=\"298\" r=\"30\"/><circle cx=\"126\" cy=\"384\" r=\"30\"/><circle cx=\"126\" cy=\"470\" r=\"30\"/><circle cx=\"212\" cy=\"40\" r=\"30\"/><circle cx=\"212\" cy=\"126\" r=\"30\"/><circle cx=\"212\" cy=\"212\" r=\"30\"/><circle cx=\"212\" cy=\"298\" r=\"30\"/><circle cx=\"212\" cy=\"384\" r=\"30\"/><circle cx=\"212\" cy=\"470\" r=\"30\"/><circle cx=\"298\" cy=\"40\" r=\"30\"/><circle cx=\"298\" cy=\"126\" r=\"30\"/><circle cx=\"298\" cy=\"212\" r=\"30\"/><circle cx=\"298\" cy=\"298\" r=\"30\"/><circle cx=\"298\" cy=\"384\" r=\"30\"/><circle cx=\"298\" cy=\"470\" r=\"30\"/><circle cx=\"384\" cy=\"40\" r=\"30\"/><circle cx=\"384\" cy=\"126\" r=\"30\"/><circle cx=\"384\" cy=\"212\" r=\"30\"/><circle cx=\"384\" cy=\"298\" r=\"30\"/><circle cx=\"384\" cy=\"384\" r=\"30\"/><circle cx=\"384\" cy=\"470\" r=\"30\"/><circle cx=\"470\" cy=\"40\" r=\"30\"/><circle cx=\"470\" cy=\"126\" r=\"30\"/><circle cx=\"470\" cy=\"212\" r=\"30\"/><circle cx=\"470\" cy=\"298\" r=\"30\"/><circle cx=\"470\" cy=\"384\" r=\"30\"/><circle cx=\"470\" cy=\"470\" r=\"30\"/></g>"}}})";
        std::ofstream(dir / "art" / "test.json")
            << R"({"Test/Block": {"icon": "block", "fg": "#ffffff", "size": [128, 64]},
                  "Test/Corner": {"icon": "corner", "fg": "#ffffff"},
                  "Test/Lost": {"icon": "no-such-icon", "fg": "#ffffff"},
                  "Test/Backdrop": {"icon": "corner", "fg": "#ffffff", "bg": "#ffffff", "shape": "square"},
                  "Test/TwoTone": {"icon": "corner", "fg": "#ff8000", "bg": "#102030", "shape": "square"},
                  "Test/Dots": {"icon": "dots", "fg": "#ff8000", "bg": "#102030", "shape": "square"}})";
        engine::ArtCatalog::Load((dir / "art").string());
    }
    void TearDown() override {
        platform.reset();
        engine::ArtCatalog::Clear();
    }

    // Must run before Shoot or any other use of the platform pointer, which is null until then.
    // The default window is half the canvas in both directions, so canvas lengths halve on screen.
    SdlPlatform& Open(int w = 540, int h = 960) {
        SdlPlatform::Config config;
        config.windowWidth = w;
        config.windowHeight = h;
        config.fixedFrameDelta = 1.f / 60.f;
        config.iconsPath = (dir / "icons.json").string();
        platform = std::make_unique<SdlPlatform>(config);
        return *platform;
    }

    // Takes the centre, not a corner: centre {270, 480} with size {540, 960} covers canvas x 0 to
    // 540 and y 0 to 960.
    static DrawCommand Rect(Vec2 centre, Vec2 size, Color color) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Rect;
        c.center = centre;
        c.size = size;
        c.color = color;
        return c;
    }

    // Presents the frame and reads back the screen pixel at (x, y).
    std::vector<Pixel> Shoot(const DrawList& frame, std::initializer_list<std::pair<int, int>> at) {
        const std::string png = (dir / "shot.png").string();
        // The capture is asked for ahead of Present because it applies to the next frame
        // presented. Repeated calls within a test overwrite the same PNG.
        platform->CaptureNextFrame(png);
        platform->Present(frame);
        // EXPECT rather than ASSERT, since gtest's fatal assertions return without a value and
        // cannot be used in a function that returns a vector.
        EXPECT_TRUE(platform->capturedOk());
        SDL_Surface* raw = IMG_Load(png.c_str());
        EXPECT_NE(raw, nullptr);
        std::vector<Pixel> out;
        // An unreadable screenshot gives an empty vector, so callers assert the size before they
        // index the result.
        if (!raw) return out;
        // Converting to one known 32-bit layout lets the shifts below pick red, green and blue
        // whatever format the PNG was loaded in.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        for (auto [x, y] : at) {
            // The pitch is in bytes and may include padding, so it is divided by 4 to step whole
            // rows of pixels. Nothing checks the range here: requested points must lie inside the
            // window.
            const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            out.push_back({static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                           static_cast<int>(p & 0xff)});
        }
        SDL_FreeSurface(s);
        return out;
    }

    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, CanvasLowerLeftIsDrawnAtTheScreensLowerLeft) {
    Open(540, 960);
    DrawList frame;
    frame.clearColor = Color::Black();
    frame.commands.push_back(Rect({270, 480}, {540, 960}, {1, 0, 0, 1}));  // lower-left quarter of the canvas
    // At half scale the rectangle covers screen x 0 to 270 and y 480 to 960. The first point is
    // inside, the second above it and the third to its right; a flipped y axis would swap the
    // first two results.
    const auto px = Shoot(frame, {{100, 900}, {100, 100}, {400, 900}});
    ASSERT_EQ(px.size(), 3u);
    EXPECT_GT(px[0].r, 200);  // lower-left on screen
    EXPECT_LT(px[1].r, 50);   // upper-left stays clear
    EXPECT_LT(px[2].r, 50);   // lower-right stays clear
}

TEST_F(SdlPlatformTest, AnEmptyRectangleLeavesNoMark) {
    Open(1080, 1920);
    DrawList frame;
    frame.clearColor = Color::Black();
    frame.commands.push_back(Rect({540, 960}, {0, 40}, {1, 1, 1, 1}));
    // The zero-width rectangle sits on x = 540, the border between columns 539 and 540. Sampling
    // both catches a width rounded up to one pixel on either side.
    const auto px = Shoot(frame, {{540, 960}, {539, 960}});
    ASSERT_EQ(px.size(), 2u);
    EXPECT_LT(px[0].r + px[1].r, 10);
}

TEST_F(SdlPlatformTest, NothingIsDrawnIntoTheLetterboxBars) {
    // A square window forces bars: the canvas scales by 800 / 1920 to 450 pixels wide, which
    // leaves (800 - 450) / 2 = 175 on each side.
    Open(800, 800);
    DrawList frame;
    // The clear colour has no green, so green found in a bar can only come from the oversized
    // rectangle.
    frame.clearColor = {0, 0, 0.5f, 1};
    frame.commands.push_back(Rect({540, 960}, {4000, 4000}, {0, 1, 0, 1}));  // far past the canvas
    const float barWidth = platform->viewport().offsetX();
    ASSERT_GT(barWidth, 20);
    const auto px = Shoot(frame, {{5, 400}, {794, 400}, {400, 400}});
    ASSERT_EQ(px.size(), 3u);
    EXPECT_LT(px[0].g, 50);
    EXPECT_LT(px[1].g, 50);
    EXPECT_GT(px[2].g, 200);
    // Screen to canvas agrees with where the picture went.
    const Vec2 centre = platform->ScreenToCanvas({400, 400});
    // One screen pixel is 1920 / 800 = 2.4 canvas units here, so a tolerance of 1.5 stays below a
    // single pixel.
    EXPECT_NEAR(centre.x, 540, 1.5);
    EXPECT_NEAR(centre.y, 960, 1.5);
}

TEST_F(SdlPlatformTest, AMaskedCommandIsCutToItsClipAndTheNextIsNot) {
    Open(540, 960);  // half size: a canvas unit is half a pixel
    DrawList frame;
    frame.clearColor = Color::Black();
    DrawCommand cut = Rect({540, 960}, {800, 800}, {1, 0, 0, 1});
    cut.clipped = true;
    // The clip is x, y, width, height from its lower-left corner in canvas units. Its y range 860
    // to 1060 becomes (1920 - 1060) / 2 = 430 to (1920 - 860) / 2 = 530 on screen.
    cut.clip = {440, 860, 200, 200};  // screen x 220..320, y 430..530
    frame.commands.push_back(cut);
    frame.commands.push_back(Rect({540, 200}, {200, 100}, {0, 1, 0, 1}));  // unmasked, screen y 860
    // Without the clip the red square would cover screen x 70 to 470 and y 280 to 680, so the
    // third and fourth points are dark only because of the clip. The last point lies outside the
    // clip and shows whether it leaked into the second command.
    const auto px = Shoot(frame, {{270, 480}, {225, 435}, {215, 480}, {270, 540}, {270, 860}});
    ASSERT_EQ(px.size(), 5u);
    EXPECT_GT(px[0].r, 200);  // inside the clip
    EXPECT_GT(px[1].r, 200);  // its corner
    EXPECT_LT(px[2].r, 50);   // left of it
    EXPECT_LT(px[3].r, 50);   // below it
    EXPECT_GT(px[4].g, 200);  // the clip was lifted for the next command
}

TEST_F(SdlPlatformTest, SpritesAreTintedAndCachedPerSizeAndTint) {
    Open(1080, 1920);
    engine::Sprite block("Test/Block", 128, 64);
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = &block;
    c.center = {540, 960};
    c.size = {200, 200};
    // The icon is white, so multiplying it by the tint leaves the tint itself: pure green at the
    // centre.
    c.color = {0, 1, 0, 1};
    DrawList frame;
    frame.clearColor = Color::Black();
    frame.commands.push_back(c);

    const auto px = Shoot(frame, {{540, 960}});
    ASSERT_EQ(px.size(), 1u);
    EXPECT_LT(px[0].r, 30);
    EXPECT_GT(px[0].g, 220);
    EXPECT_EQ(platform->cachedSprites(), 1);

    platform->Present(frame);  // the same picture again: no new texture
    EXPECT_EQ(platform->cachedSprites(), 1);
    // Only the tint changes, with size and sprite kept. The count rising to 2 shows that the tint
    // is part of the cache key and that the green picture is still held.
    frame.commands[0].color = {1, 0, 0, 1};
    platform->Present(frame);
    EXPECT_EQ(platform->cachedSprites(), 2);
}

// Pictures no longer on screen go once the cache holds more than twice what is shown (and its
// floor), the least lately drawn first; those on screen stay.
TEST_F(SdlPlatformTest, TheSpriteCacheKeepsToWhatIsOnScreen) {
    Open(1080, 1920);
    engine::Sprite block("Test/Block", 128, 64);
    DrawList frame;
    frame.commands.resize(1);
    DrawCommand& c = frame.commands[0];
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = &block;
    c.center = {540, 960};
    c.color = {1, 1, 1, 1};
    const platform::SpriteCache& cache = platform->frames().sprites();
    // Ten pictures of about 3.4 MB, one a frame: 34 MB drawn over the frames, 3.4 MB on screen.
    for (int i = 0; i < 10; ++i) {
        c.size = {900.f + i, 950};
        platform->Present(frame);
    }
    EXPECT_LE(cache.bytes(), platform::SpriteCache::kFloorBytes);
    EXPECT_GE(cache.bytes(), std::size_t{900 + 9} * 950 * 4);  // the one on screen stays
    EXPECT_LT(platform->cachedSprites(), 10);
}

// A picture with no see-through pixel is copied instead of blended; it still fades and turns over
// what lies below, and a picture with see-through parts still shows what is under them.
TEST_F(SdlPlatformTest, OpaquePicturesAreCopiedYetStillFadeAndTurnOverWhatIsBelow) {
    Open(1080, 1920);
    engine::Sprite block("Test/Backdrop", 256, 256), corner("Test/Corner", 256, 256);
    // Size and white tint are fixed, so the four pictures differ only in sprite, place, alpha and
    // rotation.
    auto picture = [](const engine::Sprite* s, Vec2 centre, float alpha, float rotation) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.sprite = s;
        c.center = centre;
        c.size = {300, 300};
        c.color = {1, 1, 1, alpha};
        c.rotation = rotation;
        return c;
    };
    DrawList frame;
    frame.clearColor = Color::Black();
    frame.commands.push_back(Rect({540, 960}, {1080, 1920}, {1, 0, 0, 1}));
    frame.commands.push_back(picture(&block, {200, 1700}, 1, 0));     // copied: white
    frame.commands.push_back(picture(&block, {700, 1700}, 0.5f, 0));  // faded: pink
    frame.commands.push_back(picture(&block, {540, 900}, 1, 30));     // turned: red beyond its corners
    frame.commands.push_back(picture(&corner, {540, 300}, 1, 0));     // see-through: red in its lower half
    // Screen rows run downwards: canvas y 1700 is screen row 220.
    for (int twice = 0; twice < 2; ++twice) {  // the second frame draws from the cache
        // The fourth point is 145 left and 145 up from the turned square's centre, inside it if it
        // were upright. Turned by 30 degrees, one of its offsets along the square's own axes
        // becomes 145 * (0.866 + 0.5), about 198, beyond the half side of 150, so red must show.
        // The fifth is 70 rows below the corner picture's centre, in its clear half.
        const auto px = Shoot(frame, {{200, 220}, {700, 220}, {540, 1020}, {395, 875}, {540, 1690}});
        ASSERT_EQ(px.size(), 5u);
        EXPECT_GT(px[0].g, 240);
        EXPECT_GT(px[1].r, 240);
        // White at half alpha over pure red keeps red full and brings green to about 128, hence
        // the range from 100 to 160.
        EXPECT_GT(px[1].g, 100);
        EXPECT_LT(px[1].g, 160);
        EXPECT_GT(px[2].g, 240) << "the turned square's middle";
        EXPECT_GT(px[3].r, 240);
        EXPECT_LT(px[3].g, 20) << "beyond the turned square's corner lies the red below";
        EXPECT_GT(px[4].r, 240);
        EXPECT_LT(px[4].g, 20) << "under the see-through part lies the red below";
    }
}

// Large turned pictures one after another overlap in their order, the later over the earlier, when
// drawn whole and when only the part that moved is redrawn.
TEST_F(SdlPlatformTest, OverlappingTurnedPicturesKeepTheirOrder) {
    Open(1080, 1920);
    engine::Sprite block("Test/Backdrop", 256, 256);
    const Color tints[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    const float turns[3] = {30, 40, 50};
    for (float shift : {0.f, 3.f}) {
        DrawList frame;
        frame.clearColor = Color::Black();
        for (int i = 0; i < 3; ++i) {
            DrawCommand c;
            c.kind = DrawCommand::Kind::Sprite;
            c.sprite = &block;
            // 420 on a side: each covers at least 210 around its centre, at most 297.
            c.center = {300.f + 220.f * i + shift, 960};
            c.size = {420, 420};
            c.color = tints[i];
            c.rotation = turns[i];
            frame.commands.push_back(c);
        }
        // Screen rows run downwards; canvas y 960 is screen row 960.
        const auto px = Shoot(frame, {{200, 960}, {410, 960}, {630, 960}, {850, 960}});
        ASSERT_EQ(px.size(), 4u);
        EXPECT_GT(px[0].r, 240) << "the first alone";
        EXPECT_LT(px[0].g, 20);
        EXPECT_GT(px[1].g, 240) << "the second over the first";
        EXPECT_LT(px[1].r, 20);
        EXPECT_GT(px[2].b, 240) << "the third over the second";
        EXPECT_LT(px[2].g, 20);
        EXPECT_GT(px[3].b, 240) << "the third alone";
    }
}

TEST_F(SdlPlatformTest, ManyNewTintsInOneFrameStayWithinTheBudgetAndKeepTheirColour) {
    Open(1080, 1920);
    engine::Sprite block("Test/Block", 128, 64);
    DrawList frame;
    frame.clearColor = Color::Black();
    // Four more tints than one frame may build, so the last sprites are drawn past the budget.
    const int count = platform::SpriteCache::kNewPicturesPerFrame + 4;
    for (int i = 0; i < count; ++i) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.sprite = &block;
        // Sprites are 60 wide and 80 apart, so they never overlap. The row fits the 1080 pixel
        // window up to i = 12 (60 + 80 * 12 = 1020); a budget above 9 would need a tighter
        // spacing, as Shoot would then sample past the right edge.
        c.center = {60.f + 80.f * i, 960};
        c.size = {60, 60};
        // Green rises by 1 / count per sprite, which makes each tint a distinct one and lets the
        // last be recognised by its shade.
        c.color = {1, static_cast<float>(i) / count, 0, 1};
        frame.commands.push_back(c);
    }
    const int last = count - 1;
    const auto px = Shoot(frame, {{60 + 80 * last, 960}});
    ASSERT_EQ(px.size(), 1u);
    EXPECT_GT(px[0].r, 240);
    // Being past the budget must not cost the sprite its colour: it shows its own green, within 3
    // levels for rounding, not white or a neighbour's tint.
    EXPECT_NEAR(px[0].g, 255 * last / count, 3);
    EXPECT_LT(px[0].b, 10);
    // The budget's pictures plus one untinted stand-in.
    EXPECT_EQ(platform->cachedSprites(), platform::SpriteCache::kNewPicturesPerFrame + 1);
}

class SdlPlatformBoardTurns : public SdlPlatformTest, public testing::WithParamInterface<float> {};

// A group turning a quarter (a board swiped) has the pictures its pieces want at rest on the new
// quarter painted while it turns: the frame it stops on finds every one of them made, more than a
// frame's budget of new pictures, and draws them in their own colours.
TEST_P(SdlPlatformBoardTurns, PicturesForTheQuarterATurnEndsOnArePaintedWhileItTurns) {
    Open(1080, 1920);
    engine::Sprite block("Test/Block", 128, 64);
    const int count = platform::SpriteCache::kNewPicturesPerFrame + 4;
    const Vec2 pivot{540, 960};
    // A row of tiles of different tints about the pivot, the whole row turned by `degrees`.
    auto board = [&](float degrees) {
        DrawList frame;
        frame.clearColor = Color::Black();
        for (int i = 0; i < count; ++i) {
            DrawCommand c;
            c.kind = DrawCommand::Kind::Sprite;
            c.sprite = &block;
            c.center = pivot + engine::Rotate(Vec2{70.f * static_cast<float>(i - count / 2), 0}, degrees);
            c.size = {60, 60};
            c.color = {1, static_cast<float>(i) / count, 0, 1};
            c.rotation = degrees;
            frame.commands.push_back(c);
        }
        frame.groups.push_back({0, frame.commands.size(), pivot, degrees});
        return frame;
    };
    const float quarter = GetParam();
    const platform::SpriteCache& cache = platform->frames().sprites();
    // Over two frames at rest every tile is made (the first frame's budget past, an untinted
    // stand-in shows the last ones).
    platform->Present(board(0));
    platform->Present(board(0));
    const int atRest = platform->cachedSprites();
    ASSERT_GE(atRest, count);
    ASSERT_EQ(cache.paintingAhead(), 0);

    platform->Present(board(quarter * 0.25f));
    EXPECT_EQ(cache.paintingAhead(), count) << "the turn's first frame starts every picture of its end";
    EXPECT_EQ(platform->frames().lastFrame().turnedGroups, 1);
    platform->Present(board(quarter * 0.75f));
    EXPECT_EQ(platform->cachedSprites(), atRest) << "mid-turn the group is drawn from the pictures at rest";

    // At rest on the new quarter: the tile upright on screen there is its picture turned by it.
    const int last = count - 1;
    const Vec2 far = pivot + engine::Rotate(Vec2{70.f * static_cast<float>(last - count / 2), 0}, quarter);
    const auto px = Shoot(board(quarter), {{static_cast<int>(far.x), 1920 - static_cast<int>(far.y)}});
    EXPECT_EQ(cache.paintingAhead(), 0);
    EXPECT_EQ(platform->cachedSprites(), atRest + count) << "all of them taken, past the frame's budget";
    ASSERT_EQ(px.size(), 1u);
    EXPECT_GT(px[0].r, 240);
    EXPECT_NEAR(px[0].g, 255 * last / count, 3) << "the last tile keeps its own tint";
}

INSTANTIATE_TEST_SUITE_P(BothWays, SdlPlatformBoardTurns, testing::Values(90.f, -90.f));

DrawCommand picture_of(const engine::Sprite* sprite, Vec2 centre, Vec2 size, Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = sprite;
    c.center = centre;
    c.size = size;
    c.color = color;
    return c;
}

// A large picture turned by the renderer's own turn keeps the pixels it was painted from: the frame
// that first shows it paints it once, not a second time for its turn.
TEST_F(SdlPlatformTest, ALargeTurnedPictureIsPaintedOnceForItsTextureAndItsTurn) {
    Open(1080, 1920);
    const engine::Sprite backdrop("Test/Backdrop", 256, 256);
    DrawList frame;
    frame.clearColor = Color::Black();
    frame.commands.push_back(picture_of(&backdrop, {540, 960}, {600, 600}, {0, 1, 0, 1}));
    frame.commands[0].rotation = 30;
    const platform::SpriteCache& cache = platform->frames().sprites();
    // At 330 from the centre: towards a turned corner (75 degrees), and towards a turned side (30).
    const auto px = Shoot(frame, {{540, 960}, {625, 641}, {826, 795}});
    EXPECT_EQ(cache.framePaints(), 1);
    ASSERT_EQ(cache.size(), 1);
    EXPECT_GT(cache.bytes(), std::size_t{600} * 600 * 4 * 3 / 2) << "its texture and its pixels kept";
    ASSERT_EQ(px.size(), 3u);
    EXPECT_GT(px[0].g, 240) << "the centre is covered";
    EXPECT_GT(px[1].g, 240) << "the square reaches past 330 towards its corners";
    EXPECT_LT(px[2].g, 20) << "and not towards its sides";
}

// The pictures of what a screen hides are painted ahead on a helper thread: the frame that first
// shows one takes it instead of painting it, and shows the very pixels a frame that paints it does.
TEST_F(SdlPlatformTest, APictureListedAheadIsPaintedOnceAndTheFrameShowingItPaintsNothing) {
    const engine::Sprite block("Test/Block", 128, 64), corner("Test/Corner", 256, 256);
    DrawList frame;
    frame.clearColor = Color::Black();
    frame.commands.push_back(picture_of(&block, {300, 1500}, {300, 300}, {1, 0.5f, 0, 1}));
    frame.commands.push_back(picture_of(&corner, {700, 600}, {500, 500}, Color::White()));

    Open(1080, 1920);
    platform->Present(frame);
    std::vector<std::uint32_t> painted;
    ASSERT_TRUE(platform->frames().ReadPixels(painted));
    EXPECT_EQ(platform->frames().sprites().framePaints(), 2);
    platform.reset();

    Open(1080, 1920);
    platform::SpriteCache& cache = platform->frames().sprites();
    DrawList hidden = frame;
    hidden.commands.push_back(picture_of(&corner, {100, 100}, {120, 120}, Color::White()));  // never shown
    platform->PrepareHidden(hidden);
    EXPECT_EQ(cache.preparedCount(), 3);
    EXPECT_EQ(cache.preparedBytes(), std::size_t{300 * 300 + 500 * 500 + 120 * 120} * 4);
    platform->PrepareHidden(hidden);  // the same list again starts nothing more
    EXPECT_EQ(cache.preparedCount(), 3);
    cache.FinishPrepared();  // else the frame paints those whose turn has not come, with its own

    platform->Present(frame);
    EXPECT_EQ(cache.framePaints(), 0);
    EXPECT_EQ(cache.preparedCount(), 1) << "the picture not shown yet waits";
    std::vector<std::uint32_t> ahead;
    ASSERT_TRUE(platform->frames().ReadPixels(ahead));
    EXPECT_TRUE(ahead == painted) << "the frame shows the pixels it would have painted";

    // In a colour not listed: the frame paints it.
    frame.commands[1].color = {0, 0, 1, 1};
    platform->Present(frame);
    EXPECT_EQ(cache.framePaints(), 1);
    // A list without the one never shown lets it go.
    platform->PrepareHidden(DrawList{});
    EXPECT_EQ(cache.preparedCount(), 0);
    EXPECT_EQ(cache.preparedBytes(), 0u);
}

// A full-screen picture of a few flat colours is kept packed once its scene is gone: the frame that
// shows it again unpacks it, painting nothing, to the very pixels it was painted with.
TEST_F(SdlPlatformTest, ALargeOpaquePictureDroppedComesBackUnpackedNotPainted) {
    const engine::Sprite backdrop("Test/TwoTone", 1080, 1920), small("Test/Backdrop", 256, 256);
    DrawList frame;
    frame.clearColor = Color::Black();
    frame.commands.push_back(picture_of(&backdrop, {540, 960}, {1080, 1920}, Color::White()));
    frame.commands.push_back(picture_of(&small, {200, 200}, {300, 300}, Color::White()));
    Open(1080, 1920);
    platform::SpriteCache& cache = platform->frames().sprites();
    platform->Present(frame);
    EXPECT_EQ(cache.framePaints(), 2);
    cache.FinishPacking();
    EXPECT_EQ(cache.packedCount(), 1) << "the small picture is not packed";
    EXPECT_GT(cache.packedBytes(), 0u);
    EXPECT_LE(cache.packedBytes(), platform::SpriteCache::kPackedBytes);
    std::vector<std::uint32_t> painted;
    ASSERT_TRUE(platform->frames().ReadPixels(painted));

    DrawList other;
    other.clearColor = Color::Black();
    other.commands.push_back(Rect({540, 960}, {200, 200}, {0, 0, 1, 1}));
    for (int i = 0; i < platform::SpriteCache::kKeepFrames + 2; ++i) platform->Present(other);
    EXPECT_EQ(cache.size(), 0) << "the picture unused for a while went";
    EXPECT_EQ(cache.packedCount(), 1) << "its packed pixels stay";

    platform->Present(frame);
    EXPECT_EQ(cache.framePaints(), 3) << "only the small picture painted again";
    EXPECT_EQ(cache.size(), 2);
    std::vector<std::uint32_t> unpacked;
    ASSERT_TRUE(platform->frames().ReadPixels(unpacked));
    EXPECT_TRUE(unpacked == painted) << "the very pixels it was painted with";
}

// Another scene coming up lets the last one's pictures go before its first frame: they would only
// take the room its own pictures and those it paints ahead need. Asked again, one is painted again.
TEST_F(SdlPlatformTest, AnotherSceneLetsTheLastScenesPicturesGo) {
    Open(1080, 1920);
    const engine::Sprite backdrop("Test/Backdrop", 256, 256);
    platform::SpriteCache& cache = platform->frames().sprites();
    DrawList frame;
    frame.clearColor = Color::Black();
    frame.commands.push_back(picture_of(&backdrop, {540, 960}, {300, 300}, Color::White()));
    platform->Present(frame);
    ASSERT_EQ(cache.size(), 1);
    ASSERT_GT(cache.bytes(), 0u);

    const int paints = cache.framePaints();
    platform->SceneStarts();
    EXPECT_EQ(cache.size(), 0);
    EXPECT_EQ(cache.bytes(), 0u);
    platform->Present(frame);
    EXPECT_EQ(cache.framePaints(), paints + 1) << "painted again when a frame asks for it";
    EXPECT_EQ(cache.size(), 1);
}

// What is painted ahead stays within its room in the picture cache: the first of the list that fit.
TEST_F(SdlPlatformTest, PicturesListedAheadStayWithinTheCacheBudgetInTheirOrder) {
    Open(1080, 1920);
    const engine::Sprite backdrop("Test/Backdrop", 256, 256);
    platform::SpriteCache& cache = platform->frames().sprites();
    DrawList hidden;
    for (int i = 0; i < 8; ++i)  // about 4 MB each
        hidden.commands.push_back(
            picture_of(&backdrop, {540, 960}, {1000.f + static_cast<float>(i), 1000}, Color::White()));
    platform->PrepareHidden(hidden);
    // Painting ahead has less room than the cache keeps for the pictures shown.
    const std::size_t room =
        std::min(platform::SpriteCache::kFloorBytes, platform::SpriteCache::kHiddenRoomBytes);
    EXPECT_LE(cache.preparedBytes(), room);
    const int fit = static_cast<int>(room / (std::size_t{1004} * 1000 * 4));
    ASSERT_GE(fit, 1);
    ASSERT_EQ(cache.preparedCount(), fit);
    cache.FinishPrepared();

    DrawList frame;
    frame.clearColor = Color::Black();
    frame.commands.assign(hidden.commands.begin(), hidden.commands.begin() + fit);
    platform->Present(frame);
    EXPECT_EQ(cache.framePaints(), 0) << "the first of the list were the ones painted ahead";
    EXPECT_EQ(cache.preparedCount(), 0) << "and none of the rest";
}

// A large picture that grows and settles: the sides it is drawn at, one a frame, after resting a
// while at the first; it then stays at the last.
struct SettleCase {
    const char* name;
    std::vector<int> sides;
};

class SdlPlatformSettles : public SdlPlatformTest, public testing::WithParamInterface<SettleCase> {};

// The size a large picture stops at is painted on a helper thread while it still counts as moving:
// no frame paints it, not even one where it has just moved a pixel after a pause, and at rest it
// shows the very pixels of a picture painted at that size.
TEST_P(SdlPlatformSettles, ALargePictureComingToRestIsPaintedAheadAtItsRestingSize) {
    const engine::Sprite corner("Test/Corner", 256, 256);
    const std::vector<int>& sides = GetParam().sides;
    auto at = [&](int side) {
        DrawList frame;
        frame.clearColor = Color::Black();
        const float s = static_cast<float>(side);
        frame.commands.push_back(picture_of(&corner, {540, 960}, {s, s}, Color::White()));
        return frame;
    };
    Open(1080, 1920);
    platform->Present(at(sides.back()));
    std::vector<std::uint32_t> direct;
    ASSERT_TRUE(platform->frames().ReadPixels(direct));
    platform.reset();

    Open(1080, 1920);
    const platform::SpriteCache& cache = platform->frames().sprites();
    for (int i = 0; i < platform::SpriteCache::kRestFrames + 3; ++i) platform->Present(at(sides.front()));
    const int painted = cache.framePaints();
    ASSERT_EQ(painted, 1) << "the picture at rest is painted where it is first drawn";
    for (std::size_t i = 1; i < sides.size(); ++i) {
        platform->Present(at(sides[i]));
        EXPECT_EQ(cache.framePaints(), painted) << "side " << sides[i];
    }
    for (int i = 0; i < platform::SpriteCache::kRestFrames + 3; ++i) {
        platform->Present(at(sides.back()));
        EXPECT_EQ(cache.framePaints(), painted) << "frame " << i << " at rest";
    }
    std::vector<std::uint32_t> settled;
    ASSERT_TRUE(platform->frames().ReadPixels(settled));
    EXPECT_TRUE(settled == direct) << "at rest the picture is its own size's, not a stand-in scaled";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SdlPlatformSettles,
    testing::Values(SettleCase{"JumpsAndStays", {400, 600}},
                    SettleCase{"PausesThenMovesAPixel",
                               {400, 560, 600, 600, 600, 600, 600, 600, 600, 600, 601}},
                    SettleCase{"WobblesIntoPlace", {400, 520, 640, 700, 660, 610, 610, 590, 601, 601, 600}}),
    [](const testing::TestParamInfo<SettleCase>& info) { return std::string(info.param.name); });

struct TurnCase {
    float rotation;
    // Screen directions: litX -1 is left and litY -1 is up. A turn of 90 degrees counter-clockwise
    // carries the upper-left corner to the lower left, hence {90, -1, 1}.
    int litX, litY;  // the quadrant the picture's upper-left corner turns into (-1 / +1)
};

class SdlPlatformTurns : public SdlPlatformTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(SdlPlatformTurns, PicturesTurnCounterClockwiseWhetherCopiedOrRotated) {
    Open(1080, 1920);
    engine::Sprite corner("Test/Corner", 256, 256);  // its upper-left quarter is filled
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = &corner;
    c.center = {540, 960};
    c.size = {400, 400};
    c.rotation = GetParam().rotation;
    DrawList frame;
    frame.clearColor = Color::Black();
    frame.commands.push_back(c);
    // The drawn square spans 200 pixels each way from the centre, so an offset of 100 hits the
    // middle of a quadrant. The second point is the quadrant opposite: for 90 degrees the lit one
    // is (440, 1060) and the dark one (640, 860).
    const int lx = 540 + 100 * GetParam().litX, ly = 960 + 100 * GetParam().litY;
    const int dx = 540 - 100 * GetParam().litX, dy = 960 - 100 * GetParam().litY;
    const auto px = Shoot(frame, {{lx, ly}, {dx, dy}});
    ASSERT_EQ(px.size(), 2u);
    EXPECT_GT(px[0].r, 200) << "rotation " << GetParam().rotation;
    EXPECT_LT(px[1].r, 30) << "rotation " << GetParam().rotation;
}

// Whole quarter turns stand beside angles half a degree off them, so that the copying and the
// rotating path must agree on direction. Half a degree shifts the sampled spot by little more than
// a pixel, so the lit quadrant stays the same. Negative angles and those past 360 are included:
// -90 matches 270, and 450 matches 90.
INSTANTIATE_TEST_SUITE_P(Rotations, SdlPlatformTurns,
                         testing::Values(TurnCase{0, -1, -1}, TurnCase{90, -1, 1}, TurnCase{90.5f, -1, 1},
                                         TurnCase{180, 1, 1}, TurnCase{-90, 1, -1}, TurnCase{270, 1, -1},
                                         TurnCase{269.5f, 1, -1}, TurnCase{450, -1, 1}));

// A large picture is painted in bands, several at once; put together they are the picture the
// rasteriser draws whole, upright or turned. (Only near: the rasteriser steps along a sloping
// edge in fixed point, so a long edge drawn whole drifts from where it lies by up to a pixel or
// more, where a band starts it afresh. The dots' edges are short.)
class SdlPlatformBands : public SdlPlatformTest, public testing::WithParamInterface<float> {};

TEST_P(SdlPlatformBands, ALargePictureIsThePictureDrawnWhole) {
    Open(1080, 1920);
    const engine::Sprite dots("Test/Dots", 256, 256);
    const int width = 700, height = 900;  // many bands of rows, and past the size that is cut
    ASSERT_GE(static_cast<long long>(width) * height, platform::SpriteCache::kBandFromPixels);
    DrawList frame;
    frame.clearColor = Color::Black();
    DrawCommand c = picture_of(&dots, {540, 960}, {static_cast<float>(width), static_cast<float>(height)},
                               {1, 0.5f, 1, 1});
    c.rotation = GetParam();
    frame.commands.push_back(c);
    platform->Present(frame);
    std::vector<std::uint32_t> screen;
    ASSERT_TRUE(platform->frames().ReadPixels(screen));

    const int quarters = GetParam() == 0 ? 0 : 1;
    const engine::ArtEntry* entry = engine::ArtCatalog::Find("Test/Dots");
    const std::string* body = platform->frames().sprites().icons().Body("dots");
    ASSERT_TRUE(entry && body);
    const std::string svg = platform::IconSet::ComposeSvg(*entry, *body, 512, width, height, quarters);
    const int docW = quarters ? height : width, docH = quarters ? width : height;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, docW, docH);
    SDL_RWclose(rw);
    ASSERT_NE(raw, nullptr);
    SDL_Surface* whole = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(whole, nullptr);

    const int left = 540 - docW / 2, top = 960 - docH / 2;
    int differing = 0, worst = 0;
    for (int y = 0; y < docH; ++y)
        for (int x = 0; x < docW; ++x) {
            const std::uint32_t want =
                static_cast<const std::uint32_t*>(whole->pixels)[y * (whole->pitch / 4) + x];
            const std::uint32_t got =
                screen[static_cast<std::size_t>(top + y) * 1080 + static_cast<std::size_t>(left + x)];
            // The tint baked in: green at half.
            const int wr = (want >> 16) & 0xff, wg = ((want >> 8) & 0xff) * 128 / 255, wb = want & 0xff;
            const int d = std::max({std::abs(wr - int((got >> 16) & 0xff)),
                                    std::abs(wg - int((got >> 8) & 0xff)), std::abs(wb - int(got & 0xff))});
            differing += d > 0;
            worst = std::max(worst, d);
        }
    SDL_FreeSurface(whole);
    EXPECT_LE(worst, 8) << "a band out of place shows a sloping edge a row off";
    EXPECT_LT(differing, docW * docH / 100);
}

INSTANTIATE_TEST_SUITE_P(UprightAndTurned, SdlPlatformBands, testing::Values(0.f, 90.f));

TEST_F(SdlPlatformTest, AWholeQuarterTurnSwapsTheDrawnSides) {
    Open(1080, 1920);
    engine::Sprite block("Test/Block", 128, 64);
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = &block;
    c.center = {540, 960};
    c.size = {400, 100};
    c.rotation = 90;
    DrawList frame;
    frame.clearColor = Color::Black();
    frame.commands.push_back(c);
    // Upright now: 100 wide, 400 tall, the square icon in its middle 200.
    const auto px = Shoot(frame, {{540, 960 - 80}, {540 + 80, 960}});
    ASSERT_EQ(px.size(), 2u);
    EXPECT_GT(px[0].r, 200);
    EXPECT_LT(px[1].r, 30);
}

TEST_F(SdlPlatformTest, PreservedAspectFitsThePictureInsideItsBox) {
    Open(1080, 1920);
    engine::Sprite block("Test/Block", 128, 64);  // twice as wide as tall
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = &block;
    c.center = {540, 960};
    c.size = {400, 400};
    c.preserveAspect = true;
    DrawList frame;
    frame.clearColor = Color::Black();
    frame.commands.push_back(c);
    // Drawn 400 x 200: white 90 pixels above the centre, clear 150 above it.
    const auto px = Shoot(frame, {{540, 960 - 90}, {540, 960 - 150}});
    ASSERT_EQ(px.size(), 2u);
    EXPECT_GT(px[0].r, 200);
    EXPECT_LT(px[1].r, 30);
}

TEST_F(SdlPlatformTest, ANegativeSideMirrorsThePictureAcrossThatSideOnly) {
    struct Case {
        Vec2 size;
        bool preserveAspect;
        int litX, litY;  // the quadrant the picture's upper-left corner ends in (-1 / +1)
    };
    // Both aspect settings are covered because fitting has to work with the lengths of the sides
    // and still keep their signs. In the last case a square picture goes into a 400 x 800 box: it
    // is fitted to 400 x 400 and remains mirrored left to right.
    const Case cases[] = {
        {{-400, 400}, false, 1, -1}, {{-400, 400}, true, 1, -1}, {{400, -400}, true, -1, 1},
        {{-400, -400}, true, 1, 1},  {{-400, 800}, true, 1, -1},
    };
    Open(1080, 1920);
    engine::Sprite corner("Test/Corner", 256, 256);  // its upper-left quarter is filled
    for (const Case& k : cases) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.sprite = &corner;
        c.center = {540, 960};
        c.size = k.size;
        c.preserveAspect = k.preserveAspect;
        DrawList frame;
        frame.clearColor = Color::Black();
        frame.commands.push_back(c);
        const int lx = 540 + 100 * k.litX, ly = 960 + 100 * k.litY;
        // The second and third points mirror the lit one across the vertical and the horizontal
        // centre line, so a flip along the wrong side, or along both, fails. For size {-400, 400}
        // they are (440, 860) and (640, 1060), against (640, 860) lit.
        const auto px = Shoot(frame, {{lx, ly}, {1080 - lx, ly}, {lx, 1920 - ly}});
        ASSERT_EQ(px.size(), 3u);
        SCOPED_TRACE(testing::Message()
                     << "size " << k.size.x << " x " << k.size.y << " aspect " << k.preserveAspect);
        EXPECT_GT(px[0].r, 200);
        EXPECT_LT(px[1].r, 30);
        EXPECT_LT(px[2].r, 30);
    }
}

// Events as the window system would send them.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the member filled in has to be the one that belongs to the type;
    // motion and button events keep their coordinates in different structs.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    // SDL copies the event into its queue, so the local variable may go out of scope.
    SDL_PushEvent(&e);
}
void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's
    // pixels.
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}
void PushWindow(Uint8 event) {
    SDL_Event e{};
    // Window changes share this one event type; what happened is told by the sub-event set next.
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

using Kind = engine::RawPointerEvent::Kind;

TEST_F(SdlPlatformTest, MouseAndFingersArriveAsRawEventsInPixels) {
    Open(540, 960);
    std::vector<engine::RawPointerEvent> events;
    platform->PollEvents(events);  // whatever the window sent on opening
    events.clear();
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    PushMouse(SDL_MOUSEMOTION, 120, 210);
    PushMouse(SDL_MOUSEBUTTONUP, 130, 220);
    PushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    PushFinger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    // One poll drains the queue in the order pushed. The finger at (0.5, 0.25) of a 540 x 960
    // window must come out as pixel (270, 240).
    ASSERT_TRUE(platform->PollEvents(events));
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, Kind::MouseDown);
    EXPECT_EQ(events[0].screen, (Vec2{100, 200}));
    EXPECT_EQ(events[1].kind, Kind::MouseMove);
    EXPECT_EQ(events[2].kind, Kind::MouseUp);
    EXPECT_EQ(events[2].id, 0);
    EXPECT_EQ(events[3].kind, Kind::TouchDown);
    EXPECT_EQ(events[3].screen, (Vec2{270, 240}));
    // Id 0 belongs to the mouse, so fingers get ids above it, and a finger keeps its id from down
    // to up.
    EXPECT_GT(events[3].id, 0);
    EXPECT_EQ(events[4].kind, Kind::TouchUp);
    EXPECT_EQ(events[4].id, events[3].id);
}

TEST_F(SdlPlatformTest, TheWheelArrivesWithItsNotchesWhereTheMouseIs) {
    Open(540, 960);
    std::vector<engine::RawPointerEvent> events;
    platform->PollEvents(events);
    events.clear();
    for (Uint32 direction : {SDL_MOUSEWHEEL_NORMAL, SDL_MOUSEWHEEL_FLIPPED}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        // The precise value and the whole-notch value differ on purpose: a result of 1.5 proves
        // that the fraction is not lost.
        e.wheel.preciseY = 1.5f;
        e.wheel.y = 1;
        e.wheel.direction = direction;
        e.wheel.mouseX = 100;
        e.wheel.mouseY = 300;
        SDL_PushEvent(&e);
    }
    ASSERT_TRUE(platform->PollEvents(events));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::MouseWheel);
    EXPECT_EQ(events[0].screen, (Vec2{100, 300}));
    EXPECT_EQ(events[0].wheel, (Vec2{0, 1.5f}));
    EXPECT_EQ(events[1].wheel, (Vec2{0, -1.5f})) << "a flipped wheel is turned back";
}

// Escape and the phone's Back key reach the engine as one Back each, in order with the pointer;
// a held key's repeats and other keys send nothing.
TEST_F(SdlPlatformTest, EscapeAndTheBackKeyArriveOnceAPressInOrder) {
    Open(540, 960);
    std::vector<engine::RawPointerEvent> events;
    platform->PollEvents(events);
    events.clear();
    auto key = [](SDL_Scancode code, Uint8 repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    };
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    key(SDL_SCANCODE_ESCAPE, 0);
    key(SDL_SCANCODE_ESCAPE, 1);  // held down: the system repeats it
    key(SDL_SCANCODE_SPACE, 0);
    PushMouse(SDL_MOUSEBUTTONUP, 100, 200);
    key(SDL_SCANCODE_AC_BACK, 0);
    key(SDL_SCANCODE_AC_BACK, 1);
    ASSERT_TRUE(platform->PollEvents(events));
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::MouseDown);
    EXPECT_EQ(events[1].kind, Kind::Back);
    EXPECT_EQ(events[2].kind, Kind::MouseUp);
    EXPECT_EQ(events[3].kind, Kind::Back);
}

TEST_F(SdlPlatformTest, LosingTheWindowLetsGoOfHeldPressesOnce) {
    Open(540, 960);
    std::vector<engine::RawPointerEvent> events;
    platform->PollEvents(events);
    events.clear();
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    PushFinger(SDL_FINGERDOWN, 5, 0.1f, 0.1f);
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    // By now both presses have been released by the focus loss, so this event and the two finger
    // events after it must yield nothing: of six pointer events pushed, two downs arrive, followed
    // by two releases made by the platform.
    PushMouse(SDL_MOUSEBUTTONUP, 300, 300);  // the late release of the press already let go
    PushFinger(SDL_FINGERMOTION, 5, 0.2f, 0.2f);
    PushFinger(SDL_FINGERUP, 5, 0.2f, 0.2f);
    ASSERT_TRUE(platform->PollEvents(events));
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::MouseDown);
    EXPECT_EQ(events[1].kind, Kind::TouchDown);
    EXPECT_EQ(events[2].kind, Kind::MouseUp);
    EXPECT_EQ(events[2].screen, (Vec2{100, 200}));  // where the pointer was last seen
    EXPECT_EQ(events[3].kind, Kind::TouchUp);

    // Minimising does the same; restored at once, the frame goes on.
    events.clear();
    // A fresh press after the focus loss must be tracked again, or minimising would have nothing
    // to release.
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(platform->PollEvents(events));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, Kind::MouseUp);
}

TEST_F(SdlPlatformTest, ClosingTheWindowEndsTheLoop) {
    Open();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    std::vector<engine::RawPointerEvent> events;
    // A false return is the signal to leave the main loop; the other polls checked here return
    // true.
    EXPECT_FALSE(platform->PollEvents(events));
}

TEST_F(SdlPlatformTest, SpriteExistsOnlyForEntriesWithAKnownIcon) {
    Open();
    int w = 0, h = 0;
    // Width and height are filled from the entry's "size" in the catalog. The two failures below
    // differ: Lost has an entry but no such icon, Nothing has no entry at all.
    EXPECT_TRUE(platform->SpriteExists("Test/Block", w, h));
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 64);
    EXPECT_FALSE(platform->SpriteExists("Test/Lost", w, h));
    EXPECT_FALSE(platform->SpriteExists("Test/Nothing", w, h));
}

TEST_F(SdlPlatformTest, TextIsRenderedOncePerChange) {
    Open();
    DrawCommand t;
    t.kind = DrawCommand::Kind::Text;
    t.text = "Fight";
    t.fontSize = 60;
    t.center = {540, 960};
    t.size = {600, 120};
    DrawList frame;
    frame.commands.push_back(t);
    platform->Present(frame);
    platform->Present(frame);
    // Two frames with the same label share one cached text. Changing the string adds a second
    // entry, and the first stays in the cache.
    EXPECT_EQ(platform->cachedTexts(), 1);
    frame.commands[0].text = "Flee";
    platform->Present(frame);
    EXPECT_EQ(platform->cachedTexts(), 2);
}

// The lit columns of one screen row: the leftmost and rightmost pixel brighter than `above`.
std::pair<int, int> LitSpan(const std::string& png, int row, int above) {
    SDL_Surface* raw = IMG_Load(png.c_str());
    if (!raw) return {-1, -1};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    // Stays at -1, -1 if no pixel is bright enough, the same answer as for an unreadable file.
    // Gaps between letters count as part of the span, since only the outermost lit columns are
    // kept.
    int first = -1, last = -1;
    for (int x = 0; x < s->w; ++x) {
        const Uint32 p = static_cast<const Uint32*>(s->pixels)[row * (s->pitch / 4) + x];
        // Green alone stands for brightness, which is enough for white text on black.
        if (static_cast<int>((p >> 8) & 0xff) > above) {
            if (first < 0) first = x;
            last = x;
        }
    }
    SDL_FreeSurface(s);
    return {first, last};
}

TEST_F(SdlPlatformTest, TextGrowsAndShrinksWithItsScaleAtFewFontSizes) {
    Open(1080, 1920);
    const std::string png = (dir / "text.png").string();
    // The label at a scale; its box grows with the scale, as the layout's rectangles do.
    auto frameAt = [](float scale) {
        DrawCommand t;
        t.kind = DrawCommand::Kind::Text;
        // An H has upright strokes at both sides, so a single row across the label already gives
        // its full width.
        t.text = "HHHH";
        t.fontSize = 80;
        t.color = Color::White();
        t.center = {540, 960};
        t.size = {600 * scale, 200 * scale};
        t.textScale = scale;
        DrawList frame;
        frame.clearColor = Color::Black();
        frame.commands.push_back(t);
        return frame;
    };
    // The width of the lit band through the label's middle.
    auto width = [&](float scale) {
        platform->CaptureNextFrame(png);
        platform->Present(frameAt(scale));
        EXPECT_TRUE(platform->capturedOk());
        const auto [first, last] = LitSpan(png, 960, 128);
        return first < 0 ? 0 : last - first + 1;
    };
    const int plain = width(1);
    // Without a usable font nothing is lit and the width is 0; comparing widths would then mean
    // nothing.
    if (plain == 0) GTEST_SKIP() << "no fonts on this machine";
    EXPECT_NEAR(width(2), 2 * plain, plain * 0.08);
    EXPECT_NEAR(width(0.5f), plain / 2, plain * 0.08);
    // A label on its way up from nothing sets its letters at a few sizes only.
    const int before = platform->cachedTexts();
    for (int i = 1; i <= 60; ++i) platform->Present(frameAt(i / 60.0f));
    // The 60 frames use 60 different scales, from 1/60 up to 1. At most 30 new texts means that
    // nearby scales share a rendered size and are stretched to fit, so an animated label does not
    // fill the cache frame by frame.
    EXPECT_LE(platform->cachedTexts() - before, 30);
}

TEST_F(SdlPlatformTest, AudioSourcesPlayStopAndLoop) {
    Open();
    ASSERT_TRUE(platform->hasAudioDevice());
    engine::AudioClip clip("tone", std::vector<float>(engine::AudioClip::kSampleRate, 0.1f));  // one second
    platform->AudioPlay(3, &clip, 0.5f, false);
    platform->AudioPlay(7, &clip, 1.f, true);
    EXPECT_TRUE(platform->AudioIsPlaying(3));
    EXPECT_TRUE(platform->AudioIsPlaying(7));
    platform->AudioStop(3);
    EXPECT_FALSE(platform->AudioIsPlaying(3));
    EXPECT_TRUE(platform->AudioIsPlaying(7));
    platform->AudioSetVolume(7, 0.2f);
    EXPECT_TRUE(platform->AudioIsPlaying(7));
    EXPECT_FALSE(platform->AudioIsPlaying(42));
    // The mixer reads the clip's own samples while it plays: close the device before the clip goes.
    platform.reset();
}

TEST_F(SdlPlatformTest, NoAudioDeviceMeansSilenceNotFailure) {
    // Replaces the driver chosen in SetUp, and has to come before Open, which is when the audio
    // device is opened.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Open();
    EXPECT_FALSE(platform->hasAudioDevice());
    engine::AudioClip clip("tone", std::vector<float>(engine::AudioClip::kSampleRate, 0.1f));
    platform->AudioPlay(1, &clip, 1.f, true);
    // The source still counts as playing, so the game's music logic runs as with sound.
    EXPECT_TRUE(platform->AudioIsPlaying(1));
    platform->AudioStop(1);
    EXPECT_FALSE(platform->AudioIsPlaying(1));
}

TEST_F(SdlPlatformTest, DataPathHasNoTrailingSlash) {
    Open();
    const std::string path = platform->DefaultDataPath();
    // Asserted first because back() on an empty string is undefined.
    ASSERT_FALSE(path.empty());
    EXPECT_NE(path.back(), '/');
}

struct UrlCase {
    const char* url;
    bool openable;
};

// Uses no window or temporary files, as IsOpenableURL is a static function that only looks at the
// string.
class SdlPlatformUrls : public testing::TestWithParam<UrlCase> {};

TEST_P(SdlPlatformUrls, OnlyPlainWebAddressesAreOpened) {
    EXPECT_EQ(SdlPlatform::IsOpenableURL(GetParam().url), GetParam().openable) << GetParam().url;
}

// Accepted are http and https addresses with something after the scheme. Refused are a bare
// scheme, other schemes, a space or line break inside, the empty string, and a scheme that does
// not start at the first character.
INSTANTIATE_TEST_SUITE_P(Addresses, SdlPlatformUrls,
                         testing::Values(UrlCase{"https://example.org/studio", true},
                                         UrlCase{"http://example.org", true}, UrlCase{"https://", false},
                                         UrlCase{"file:///etc/passwd", false},
                                         UrlCase{"javascript:alert(1)", false}, UrlCase{"https://a b", false},
                                         UrlCase{"https://a\n--x", false}, UrlCase{"", false},
                                         UrlCase{"-https://example.org", false}));

}  // namespace
