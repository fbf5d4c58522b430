/*
 * Checks how a column places its children from the top down, once through a direct Arrange call
 * and once through engine frames. The fixture builds a canvas with a column hanging 100 below its
 * top, and each test adds children before the layout runs.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalLayout.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;

struct VerticalLayoutTest : ::testing::Test {
    testsupport::Harness h;
    GameObject* canvas = GameObject::CreateUI("Canvas", nullptr);
    GameObject* column = GameObject::CreateUI("Column", canvas);
    engine::VerticalLayout* layout = column->AddComponent<engine::VerticalLayout>();

    VerticalLayoutTest() {
        canvas->AddComponent<engine::Canvas>();
        column->rectTransform()->Set({0.5f, 1}, {0, -100}, {600, 10}, {0.5f, 1});
    }

    GameObject* Child(float height, float x = 0) {
        GameObject* c = GameObject::CreateUI("Child", column);
        c->rectTransform()->Set({0.5f, 0.5f}, {x, 0}, {500, height});
        return c;
    }
    // The child's top edge, measured down from the column's top.
    static float TopOf(GameObject* c) { return -c->rectTransform()->anchoredPosition.y; }
};

TEST_F(VerticalLayoutTest, StacksActiveChildrenWithSpacingAndPaddingAndFitsItsHeight) {
    layout->spacing = 10;
    layout->paddingTop = 20;
    layout->paddingBottom = 30;
    GameObject* a = Child(100, -40);
    GameObject* off = Child(500);
    off->SetActive(false);
    GameObject* b = Child(50);
    GameObject* c = Child(70);
    layout->Arrange();
    // The inactive 500-high child takes no room and no spacing: a starts at the padding, 20, b at
    // 20 + 100 + 10 = 130, c at 130 + 50 + 10 = 190, and the height is 190 + 70 + 30 = 290.
    EXPECT_EQ(TopOf(a), 20);
    EXPECT_EQ(TopOf(b), 130);
    EXPECT_EQ(TopOf(c), 190);
    EXPECT_EQ(column->rectTransform()->size().y, 290);
    EXPECT_EQ(a->rectTransform()->anchoredPosition.x, -40) << "placement across is the child's own";
    EXPECT_EQ(h.CanvasPointOf(a).y, 1920 - 100 - 20 - 50);
}

TEST_F(VerticalLayoutTest, ArrangesEveryFrameAndCanLeaveItsHeightAlone) {
    layout->fitHeight = false;
    Child(100);
    h.Frame();
    GameObject* late = Child(40);
    h.Frame();
    // No spacing or padding is set, so the late child starts right under the 100-high one, and the
    // column keeps its 10.
    EXPECT_EQ(TopOf(late), 100);
    EXPECT_EQ(column->rectTransform()->size().y, 10);
}

}  // namespace
