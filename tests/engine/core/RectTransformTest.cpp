/*
 * Checks how interface rectangles are placed and hit. Anchors, offset, size and pivot combine with
 * the parent's rectangle to give one in canvas space, and hit tests then add scale and rotation
 * about the pivot. In both tests the root is stretched over the canvas, so the expected numbers
 * can be worked out from its size.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

TEST(RectTransformTest, AnchorsPivotAndOffsetPlaceTheRectangleInCanvasSpace) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, position, sizeDelta, pivot;
        Rect expected;  // worked out by hand inside a parent covering the canvas
    };
    // The canvas is 1080 by 1920 with y pointing up. Centred: (540, 960) less half of 100 by 50
    // gives (490, 935). Stretched: a negative sizeDelta shrinks the rectangle, 1080 - 40 = 1040
    // wide.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {490, 935, 100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {20, -20}, {100, 50}, {0, 1}, {20, 1850, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0, 0}, {-40, -100}, {0.5f, 0.5f}, {20, 50, 1040, 1820}},
        {"bottom strip", {0, 0}, {1, 0}, {0, 60}, {0, 120}, {0.5f, 0.5f}, {0, 0, 1080, 120}},
    };
    testsupport::Harness h;
    GameObject* canvas = GameObject::CreateUI("Canvas", nullptr);
    canvas->rectTransform()->Stretch();
    for (const Case& c : cases) {
        GameObject* o = GameObject::CreateUI("o", canvas);
        engine::RectTransform& rt = *o->rectTransform();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.sizeDelta;
        rt.pivot = c.pivot;
        EXPECT_EQ(rt.canvasRect(), c.expected) << c.what;
    }
}

TEST(RectTransformTest, HitTestsFollowScaleAndTurnAboutThePivot) {
    testsupport::Harness h;
    GameObject* canvas = GameObject::CreateUI("Canvas", nullptr);
    canvas->rectTransform()->Stretch();
    GameObject* o = GameObject::CreateUI("bar", canvas);
    engine::RectTransform& rt = *o->rectTransform();
    rt.Set({0, 0}, {100, 100}, {400, 20}, {0, 0.5f});  // a bar growing right from (100, 100)
    EXPECT_TRUE(rt.ContainsCanvasPoint({450, 100}));
    // The bar reached from x = 100 to 500; at half width it ends at 300, so 450 is now outside and
    // 250 still inside.
    rt.localScale = {0.5f, 1, 1};
    EXPECT_FALSE(rt.ContainsCanvasPoint({450, 100}));
    EXPECT_TRUE(rt.ContainsCanvasPoint({250, 100}));
    rt.localEulerAngles.z = 90;  // now pointing up from its pivot
    EXPECT_FALSE(rt.ContainsCanvasPoint({250, 100}));
    EXPECT_TRUE(rt.ContainsCanvasPoint({100, 250}));
    // A bar scaled to nothing has no area, so even its pivot point isn't hit.
    rt.localScale = {0, 0, 1};
    EXPECT_FALSE(rt.ContainsCanvasPoint({100, 100}));
}

}  // namespace
