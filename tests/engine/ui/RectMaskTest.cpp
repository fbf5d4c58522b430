#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/Harness.h"

namespace {

using engine::DrawCommand;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;

// A 400 x 400 window (x 340..740, y 760..1160) masking a column of 200-unit cells that runs
// past both of its edges, over a button that fills the canvas behind it.
struct RectMaskTest : ::testing::Test {
    testsupport::Harness h;
    GameObject* canvas = GameObject::CreateUI("Canvas", nullptr);
    GameObject* window = nullptr;
    int behind = 0, cells = 0;

    static constexpr Rect kWindow{340, 760, 400, 400};

    RectMaskTest() {
        canvas->AddComponent<engine::Canvas>();
        GameObject* back = GameObject::CreateUI("Behind", canvas);
        back->rectTransform()->Stretch();
        back->AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.2f, 1};
        back->AddComponent<engine::Button>()->AddListener([this] { ++behind; });
        window = GameObject::CreateUI("Window", canvas);
        window->rectTransform()->Set({0.5f, 0.5f}, {0, 0}, {400, 400});
        window->AddComponent<engine::RectMask>();
        // Cells centred at y 560, 760, ... 1360: wholly below, half in, in, half in, wholly above.
        for (int i = 0; i < 5; ++i) Cell(window, "Cell" + std::to_string(i), {0, -400.f + 200.f * i});
    }

    GameObject* Cell(GameObject* parent, const std::string& name, Vec2 at) {
        GameObject* cell = GameObject::CreateUI(name, parent);
        cell->rectTransform()->Set({0.5f, 0.5f}, at, {200, 200});
        cell->AddComponent<engine::Image>()->color = {0.5f, 0.1f, 0.1f, 1};
        cell->AddComponent<engine::Button>()->AddListener([this] { ++cells; });
        return cell;
    }

    // The drawn cells (opaque red), bottom to top.
    std::vector<DrawCommand> DrawnCells() {
        h.Frame();
        std::vector<DrawCommand> out;
        for (const DrawCommand& c : h.lastFrame().commands)
            if (c.color.r == 0.5f) out.push_back(c);
        return out;
    }
};

TEST_F(RectMaskTest, WhatLiesWhollyOutsideIsNotDrawnAndWhatCrossesTheEdgeIsCutToIt) {
    const auto drawn = DrawnCells();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].center.y, 760);
    EXPECT_TRUE(drawn[0].clipped);
    EXPECT_EQ(drawn[0].clip, kWindow);
    EXPECT_EQ(drawn[1].center.y, 960);
    EXPECT_FALSE(drawn[1].clipped) << "a picture wholly inside needs no cut";
    EXPECT_EQ(drawn[2].center.y, 1160);
    EXPECT_TRUE(drawn[2].clipped);
    // The window's own backdrop and everything outside any mask are drawn whole.
    EXPECT_FALSE(h.lastFrame().commands.front().clipped);
}

TEST_F(RectMaskTest, ALabelKeepsItsCutEvenInside) {
    GameObject* label = GameObject::CreateUI("Label", window);
    label->rectTransform()->Set({0.5f, 0.5f}, {0, 0}, {300, 60});
    label->AddComponent<engine::Text>()->text = "lines may run past the box";
    h.Frame();
    const DrawCommand& text = h.lastFrame().commands.back();
    ASSERT_EQ(text.kind, DrawCommand::Kind::Text);
    EXPECT_TRUE(text.clipped);
    EXPECT_EQ(text.clip, kWindow);
}

TEST_F(RectMaskTest, NestedMasksCutToTheirOverlap) {
    GameObject* inner = GameObject::CreateUI("Inner", window);
    inner->rectTransform()->Set({0.5f, 0.5f}, {200, 0}, {400, 100});  // x 540..940, y 910..1010
    inner->AddComponent<engine::RectMask>();
    Cell(inner, "Wide", {0, 0})->rectTransform()->sizeDelta = {600, 300};
    const auto drawn = DrawnCells();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn.back().clip, (Rect{540, 910, 200, 100}));
}

TEST_F(RectMaskTest, APressOnACutOffPartGoesToWhatIsShownThere) {
    struct Case {
        Vec2 at;
        int cells, behind;
    };
    const Case cases[] = {
        {{540, 960}, 1, 0},   // inside the window
        {{540, 780}, 1, 0},   // the visible half of a cell on the edge
        {{540, 740}, 0, 1},   // its cut-off half
        {{540, 560}, 0, 1},   // a cell wholly below the window
        {{540, 1360}, 0, 1},  // and one wholly above
    };
    for (const Case& c : cases) {
        cells = behind = 0;
        h.TapCanvas(c.at);
        EXPECT_EQ(cells, c.cells) << c.at.y;
        EXPECT_EQ(behind, c.behind) << c.at.y;
    }
}

TEST_F(RectMaskTest, ASwitchedOffMaskCutsNothing) {
    window->GetComponent<engine::RectMask>()->enabled = false;
    EXPECT_EQ(DrawnCells().size(), 5u);
    h.TapCanvas({540, 560});
    EXPECT_EQ(cells, 1);
}

}  // namespace
