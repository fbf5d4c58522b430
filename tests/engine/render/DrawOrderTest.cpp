#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

namespace {

using engine::DrawCommand;
using engine::GameObject;

TEST(DrawOrderTest, WorldSpritesGoThroughTheCameraAndEverythingSortsByOrderThenHierarchy) {
    testsupport::Harness h;
    // The renderers hold only its address, so it must stay alive while frames are drawn.
    const engine::Sprite picture("Tiles/Default", 256, 256);
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().localPosition = {1, 0, -10};
    // Half the visible height, so 9.6 world units fill the 1920 canvas units.
    cam->AddComponent<engine::Camera>()->orthographicSize = 4.8f;  // 200 canvas units a world unit

    GameObject* canvas = GameObject::CreateUI("Canvas", nullptr);
    // Puts the whole canvas between the tile, which keeps the default order, and "Front" with 5.
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 1;
    // Made before the backdrop, so the text comes first in the command list even though the
    // backdrop covers the full canvas.
    GameObject* label = GameObject::CreateUI("Label", canvas);
    label->AddComponent<engine::Text>()->text = "Hello";
    GameObject* backdrop = GameObject::CreateUI("Backdrop", canvas);
    backdrop->rectTransform()->Stretch();
    backdrop->AddComponent<engine::Image>();

    GameObject* board = GameObject::Create("Board");
    board->transform().localEulerAngles.z = 90;
    board->transform().localScale = {2, 2, 1};
    GameObject* tile = GameObject::Create("Tile", board);
    tile->transform().localPosition = {1, 0, 0};
    auto* sr = tile->AddComponent<engine::SpriteRenderer>();
    sr->sprite = &picture;
    sr->size = {0.5f, 0.5f};
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<engine::SpriteRenderer>()->sprite = &picture;
    hidden->SetActive(false);
    GameObject* front = GameObject::Create("Front");
    auto* frontSr = front->AddComponent<engine::SpriteRenderer>();
    frontSr->sprite = &picture;
    frontSr->sortingOrder = 5;

    h.Frame();
    const auto& cmds = h.lastFrame().commands;
    // The tile, the label, the backdrop and "Front"; the hidden object yields nothing.
    ASSERT_EQ(cmds.size(), 4u);
    // The tile: board turned a quarter and doubled puts it at world (0, 2), i.e. one unit left
    // of the camera and two up: canvas (540 - 200, 960 + 400).
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Sprite);
    EXPECT_NEAR(cmds[0].center.x, 340, 1e-3);
    EXPECT_NEAR(cmds[0].center.y, 1360, 1e-3);
    // The tile's 0.5 is doubled by the board to 1 world unit, which is 200 canvas units.
    EXPECT_NEAR(cmds[0].size.x, 200, 1e-3);
    EXPECT_FLOAT_EQ(cmds[0].rotation, 90);
    EXPECT_EQ(cmds[1].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(cmds[1].text, "Hello");
    // An image without a sprite becomes a plain rectangle, here stretched to the whole canvas.
    EXPECT_EQ(cmds[2].kind, DrawCommand::Kind::Rect);
    EXPECT_EQ(cmds[2].size, (engine::Vec2{1080, 1920}));
    // The camera stands at x = 1, so the origin is 200 canvas units left of the middle: 540 - 200
    // = 340.
    EXPECT_EQ(cmds[3].center, (engine::Vec2{340, 960}));  // "Front" at the world origin, sorted last
}

// A board of two tiles that turns as one, at the camera's centre (canvas 540, 960) turned 30 degrees.
struct TurningBoard {
    const engine::Sprite picture{"Tiles/Default", 256, 256};
    GameObject* board = nullptr;

    explicit TurningBoard(int tileOrder) {
        GameObject::Create("Camera")->AddComponent<engine::Camera>()->orthographicSize = 4.8f;
        board = GameObject::Create("Board");
        board->transform().localEulerAngles.z = 30;
        board->AddComponent<engine::RenderGroup>();
        for (float x : {-1.f, 1.f}) {
            GameObject* tile = GameObject::Create("Tile", board);
            tile->transform().localPosition = {x, 0, 0};
            auto* sr = tile->AddComponent<engine::SpriteRenderer>();
            sr->sprite = &picture;
            sr->sortingOrder = tileOrder;
        }
    }
};

TEST(DrawOrderTest, ASubtreeThatTurnsAsOneIsOfferedWithItsPivotAndAngle) {
    testsupport::Harness h;
    TurningBoard b(0);
    GameObject* after = GameObject::Create("After");
    after->AddComponent<engine::SpriteRenderer>()->sprite = &b.picture;

    h.Frame();
    const auto& frame = h.lastFrame();
    ASSERT_EQ(frame.commands.size(), 3u);
    ASSERT_EQ(frame.groups.size(), 1u);
    EXPECT_EQ(frame.groups[0].first, 0u);
    EXPECT_EQ(frame.groups[0].count, 2u);
    EXPECT_NEAR(frame.groups[0].pivot.x, 540, 1e-3);
    EXPECT_NEAR(frame.groups[0].pivot.y, 960, 1e-3);
    EXPECT_FLOAT_EQ(frame.groups[0].rotation, 30);
    // The commands themselves stay turned, as for a backend that ignores groups.
    EXPECT_FLOAT_EQ(frame.commands[0].rotation, 30);
    EXPECT_NEAR(frame.commands[1].center.y, 960 + 200 * std::sin(engine::Deg2Rad(30)), 1e-3);
}

TEST(DrawOrderTest, AGroupWithAForeignCommandBetweenItsOwnIsNotOffered) {
    testsupport::Harness h;
    TurningBoard b(1);
    // Sorted between the board's two tiles: hierarchy puts it after the board, the order before
    // the second tile, which is moved to a later order.
    b.board->child(1)->GetComponent<engine::SpriteRenderer>()->sortingOrder = 3;
    GameObject* between = GameObject::Create("Between");
    auto* sr = between->AddComponent<engine::SpriteRenderer>();
    sr->sprite = &b.picture;
    sr->sortingOrder = 2;

    h.Frame();
    EXPECT_EQ(h.lastFrame().commands.size(), 3u);
    EXPECT_TRUE(h.lastFrame().groups.empty());
    // Once nothing stands between them the two are a group again.
    between->SetActive(false);
    h.Frame();
    ASSERT_EQ(h.lastFrame().groups.size(), 1u);
    EXPECT_EQ(h.lastFrame().groups[0].count, 2u);
}

// A sign on each tile that keeps upright while the board turns: drawn after the tiles, on its
// own, so the board is still offered as one turning picture without the signs.
TEST(DrawOrderTest, APartStandingApartFromItsGroupIsLeftOutOfItAndKeepsItsOwnAngle) {
    testsupport::Harness h;
    TurningBoard b(1);
    for (int i = 0; i < 2; ++i) {
        GameObject* sign = GameObject::Create("Sign", b.board->child(i));
        sign->transform().localEulerAngles.z = -30;
        sign->AddComponent<engine::RenderGroup>(true);
        auto* sr = sign->AddComponent<engine::SpriteRenderer>();
        sr->sprite = &b.picture;
        sr->sortingOrder = 2;
    }

    h.Frame();
    const auto& frame = h.lastFrame();
    ASSERT_EQ(frame.commands.size(), 4u);
    ASSERT_EQ(frame.groups.size(), 1u);
    EXPECT_EQ(frame.groups[0].first, 0u);
    EXPECT_EQ(frame.groups[0].count, 2u) << "the tiles only";
    for (std::size_t i = 2; i < 4; ++i) {
        EXPECT_NEAR(frame.commands[i].rotation, 0, 1e-3) << "upright on the turned board";
        EXPECT_NEAR(frame.commands[i].center.x, frame.commands[i - 2].center.x, 1e-3) << "on its tile";
    }

    // Without the mark the signs belong to the board, and turn with its picture.
    for (int i = 0; i < 2; ++i)
        b.board->child(i)->child(0)->GetComponent<engine::RenderGroup>()->enabled = false;
    h.Frame();
    ASSERT_EQ(h.lastFrame().groups.size(), 1u);
    EXPECT_EQ(h.lastFrame().groups[0].count, 4u);
}

TEST(DrawOrderTest, TextCarriesTheScaleOfItsRectangleAndIsNotDrawnAtNone) {
    testsupport::Harness h;
    GameObject* canvas = GameObject::CreateUI("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    GameObject* picture = GameObject::CreateUI("Picture", canvas);
    // The scale is set on the parent only, so the caption has to inherit it.
    picture->rectTransform()->localScale = {2.5f, 2.5f, 1};
    GameObject* caption = GameObject::CreateUI("Caption", picture);
    caption->rectTransform()->sizeDelta = {200, 40};
    caption->AddComponent<engine::Text>()->text = "potion";
    GameObject* plain = GameObject::CreateUI("Plain", canvas);
    plain->AddComponent<engine::Text>()->text = "plain";

    h.Frame();
    auto texts = [&] {
        // Copies the commands, so the result doesn't depend on the frame's own list once the next
        // frame is drawn.
        std::vector<DrawCommand> out;
        for (const auto& c : h.lastFrame().commands)
            if (c.kind == DrawCommand::Kind::Text) out.push_back(c);
        return out;
    };
    std::vector<DrawCommand> shown = texts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "potion");
    EXPECT_FLOAT_EQ(shown[0].textScale, 2.5f);
    // Both sides grow by the inherited scale: 200 x 2.5 = 500 and 40 x 2.5 = 100.
    EXPECT_EQ(shown[0].size, (engine::Vec2{500, 100}));
    EXPECT_FLOAT_EQ(shown[1].textScale, 1);

    // Shrunk to nothing, as a reveal's parts are before it plays.
    picture->rectTransform()->localScale = {0, 0, 0};
    h.Frame();
    shown = texts();
    // The caption's command is left out altogether instead of being sent with a size of zero; its
    // unscaled sibling is still drawn.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "plain");
}

// What a scene has built but does not show is listed for the backend to make ahead: pictures
// faded out to nothing first (by a group or their own colour; one cleared to transparent black
// at its own colours), then those switched off; never what is shown, nor a picture-less fill.
TEST(DrawOrderTest, WhatIsBuiltButNotShownIsListedFadedOutFirstAtItsDrawnSize) {
    testsupport::Harness h;
    const engine::Sprite a("Test/A", 64, 64), b("Test/B", 64, 64), c("Test/C", 64, 64), d("Test/D", 64, 64),
        e("Test/E", 64, 64);
    GameObject* canvas = GameObject::CreateUI("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    auto image = [](GameObject* parent, const char* name, const engine::Sprite* sprite, engine::Vec2 size) {
        GameObject* o = GameObject::CreateUI(name, parent);
        o->rectTransform()->sizeDelta = size;
        auto* img = o->AddComponent<engine::Image>();
        img->sprite = sprite;
        return img;
    };
    GameObject* closed = GameObject::CreateUI("Closed", canvas);
    closed->rectTransform()->localScale = {2, 2, 1};
    image(closed, "Inside", &c, {150, 100});  // active itself, below an inactive panel
    closed->SetActive(false);
    image(canvas, "Shown", &a, {100, 100});
    GameObject* faded = GameObject::CreateUI("Faded", canvas);
    faded->AddComponent<engine::CanvasGroup>()->alpha = 0;
    engine::Image* tinted = image(faded, "Tinted", &b, {80, 40});
    tinted->color = {1, 0, 0, 1};
    image(canvas, "Cleared", &d, {60, 60})->color = {0, 0, 0, 0};
    image(canvas, "Off", &e, {30, 30})->enabled = false;
    image(faded, "Fill", nullptr, {500, 500});

    h.Frame();
    ASSERT_EQ(h.lastFrame().commands.size(), 1u);
    EXPECT_EQ(h.lastFrame().commands[0].sprite, &a);

    const auto& hidden = engine::DrawOrder::Hidden().commands;
    ASSERT_EQ(hidden.size(), 4u);
    EXPECT_EQ(hidden[0].sprite, &b);
    EXPECT_EQ(hidden[0].size, (engine::Vec2{80, 40}));
    EXPECT_EQ(hidden[0].color.r, 1);
    EXPECT_EQ(hidden[0].color.g, 0);
    EXPECT_EQ(hidden[1].sprite, &d);
    EXPECT_EQ(hidden[1].color.r, 1) << "a picture cleared to nothing comes back in its own colours";
    EXPECT_EQ(hidden[1].color.b, 1);
    EXPECT_EQ(hidden[2].sprite, &c);
    EXPECT_EQ(hidden[2].size, (engine::Vec2{300, 200})) << "at the scale of its inactive parent";
    EXPECT_EQ(hidden[3].sprite, &e);
    for (const DrawCommand& cmd : hidden) EXPECT_EQ(cmd.kind, DrawCommand::Kind::Sprite);
}

}  // namespace
