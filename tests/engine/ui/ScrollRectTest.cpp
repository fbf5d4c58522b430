#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayout.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using testsupport::PointerKind;

// An 800 x 600 viewport in the middle of the canvas (x 140..940, y 660..1260) over a list of
// twenty 100-unit rows, each a button: 1400 units to scroll.
struct ScrollRectTest : ::testing::Test {
    testsupport::Harness h;
    GameObject* canvas = GameObject::CreateUI("Canvas", nullptr);
    GameObject* viewport = GameObject::CreateUI("Viewport", canvas);
    GameObject* content = GameObject::CreateUI("Content", viewport);
    engine::ScrollRect* scroll = nullptr;
    engine::CanvasGroup* group = nullptr;
    std::vector<GameObject*> rows;
    std::vector<int> clicks = std::vector<int>(20, 0);

    static constexpr float kRange = 1400;

    ScrollRectTest() {
        canvas->AddComponent<engine::Canvas>();
        viewport->rectTransform()->Set({0.5f, 0.5f}, {0, 0}, {800, 600});
        viewport->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.1f, 1};
        viewport->AddComponent<engine::RectMask>();
        group = viewport->AddComponent<engine::CanvasGroup>();
        scroll = viewport->AddComponent<engine::ScrollRect>();
        content->rectTransform()->anchorMin = {0, 1};
        content->rectTransform()->anchorMax = {1, 1};
        content->rectTransform()->pivot = {0.5f, 1};
        content->rectTransform()->sizeDelta = {0, 0};
        content->AddComponent<engine::VerticalLayout>();
        scroll->content = content->rectTransform();
        for (int i = 0; i < 20; ++i) {
            GameObject* row = GameObject::CreateUI("Row" + std::to_string(i), content);
            row->rectTransform()->Set({0.5f, 1}, {0, 0}, {800, 100});
            row->AddComponent<engine::Image>();
            row->AddComponent<engine::Button>()->AddListener([this, i] { ++clicks[i]; });
            rows.push_back(row);
        }
        h.Frame();  // the layout places the rows
    }

    // How far the list has been scrolled down from its top.
    float Scrolled() const { return content->rectTransform()->anchoredPosition.y; }
    // Where on the canvas the middle of row i is now.
    Vec2 RowAt(int i) const { return h.CanvasPointOf(rows[i]); }
};

TEST_F(ScrollRectTest, TheLayoutStacksTheRowsFromTheViewportsTop) {
    EXPECT_EQ(content->rectTransform()->size().y, 2000);
    EXPECT_EQ(scroll->scrollRange(), (Vec2{0, kRange}));
    EXPECT_EQ(RowAt(0), (Vec2{540, 1210}));
    EXPECT_EQ(RowAt(5), (Vec2{540, 710}));
    EXPECT_EQ(scroll->normalizedPosition(), (Vec2{0, 1}));
}

TEST_F(ScrollRectTest, TheContentFollowsADragWithTheMouseAndWithAFinger) {
    for (PointerKind kind : {PointerKind::Mouse, PointerKind::Touch}) {
        scroll->SetNormalizedPosition({0, 1});
        h.UsePointer(kind);
        h.PressCanvas({540, 800});
        h.DragToCanvas({540, 850});  // past the threshold: the drag has begun
        const float before = Scrolled();
        h.DragToCanvas({540, 1100}, 3);
        EXPECT_FLOAT_EQ(Scrolled() - before, 250);  // up by 250: further down the list
        h.DragToCanvas({540, 1000});
        EXPECT_FLOAT_EQ(Scrolled() - before, 150);
        h.Frames(10);  // held still before letting go: no fling
        h.Release();
        h.Frames(30);
        EXPECT_FLOAT_EQ(Scrolled() - before, 150);
        EXPECT_EQ(scroll->velocity(), (Vec2{}));
    }
}

TEST_F(ScrollRectTest, ADragStopsAtEitherEndAndTurnsBackAtOnce) {
    h.PressCanvas({540, 900});
    h.DragToCanvas({540, 700});  // down at the top: nothing above to show
    EXPECT_EQ(Scrolled(), 0);
    h.DragToCanvas({540, 760});  // the first turn of the finger moves the list
    EXPECT_FLOAT_EQ(Scrolled(), 60);
    h.Release();
    scroll->SetNormalizedPosition({0, 0});
    h.PressCanvas({540, 700});
    h.DragToCanvas({540, 1250});
    EXPECT_FLOAT_EQ(Scrolled(), kRange);
    h.Release();
}

TEST_F(ScrollRectTest, AFlingGoesOnAfterTheReleaseAndSlowsToRest) {
    h.PressCanvas({540, 700});
    h.DragToCanvas({540, 760});
    h.DragToCanvas({540, 850}, 3);  // 90 units in three frames: 1800 a second
    h.Release();
    const float atRelease = Scrolled();
    ASSERT_GT(scroll->velocity().y, 1000);
    float lastSpeed = scroll->velocity().y, last = atRelease;
    int frames = 0;
    while (scroll->velocity().y > 0 && frames < 600) {
        h.Frame();
        ++frames;
        EXPECT_LE(scroll->velocity().y, lastSpeed);
        EXPECT_GE(Scrolled(), last);
        lastSpeed = scroll->velocity().y;
        last = Scrolled();
    }
    EXPECT_LT(frames, 600) << "the fling never came to rest";
    // A deceleration of 0.135 a second carries a fling about half its speed in units.
    EXPECT_GT(Scrolled() - atRelease, 600);
    EXPECT_LT(Scrolled(), kRange);
}

TEST_F(ScrollRectTest, AFlingStopsAtTheEndOfTheList) {
    scroll->SetNormalizedPosition({0, 0.5f});
    h.PressCanvas({540, 700});
    h.DragToCanvas({540, 760});
    h.DragToCanvas({540, 960}, 3);
    ASSERT_LT(Scrolled(), kRange);
    h.Release();
    h.Advance(0.5f);
    EXPECT_FLOAT_EQ(Scrolled(), kRange);
    EXPECT_EQ(scroll->velocity(), (Vec2{}));
    EXPECT_EQ(scroll->normalizedPosition().y, 0);
}

TEST_F(ScrollRectTest, AFingerLaidOnAFlingingListStopsIt) {
    h.PressCanvas({540, 700});
    h.DragToCanvas({540, 760});
    h.DragToCanvas({540, 880}, 3);
    h.Release();
    h.Frames(5);
    h.PressCanvas({540, 800});
    const float held = Scrolled();
    h.Frames(10);
    EXPECT_EQ(Scrolled(), held);
    h.Release();
    // The press stopped the list, so it was a tap on a row.
    EXPECT_EQ(std::accumulate(clicks.begin(), clicks.end(), 0), 1);
}

TEST_F(ScrollRectTest, APressThatTurnsIntoADragPressesNothingUnderIt) {
    for (PointerKind kind : {PointerKind::Mouse, PointerKind::Touch}) {
        h.UsePointer(kind);
        scroll->SetNormalizedPosition({0, 1});
        h.PressOn(rows[3]);
        h.DragToCanvas(RowAt(3) + Vec2{0, 150}, 2);
        h.Release();  // the row is back under the pointer, still no click
        h.PressOn(rows[4]);
        h.DragToCanvas(RowAt(4) + Vec2{6, 10});  // a wobble is still a tap
        h.Release();
    }
    EXPECT_EQ(clicks[3], 0);
    EXPECT_EQ(clicks[4], 2);
    EXPECT_EQ(std::accumulate(clicks.begin(), clicks.end(), 0), 2);
}

TEST_F(ScrollRectTest, TheWheelScrollsANotchAtATimeAndStopsAtTheEnds) {
    struct Step {
        float notches;
        float scrolled;
    };
    // Towards the player (negative) goes down the list, 120 units a notch.
    const Step steps[] = {{-1, 120}, {-2, 360}, {1, 240}, {5, 0}, {-20, kRange}, {0.5f, kRange - 60}};
    for (const Step& s : steps) {
        h.Wheel({540, 960}, {0, s.notches});
        EXPECT_FLOAT_EQ(Scrolled(), s.scrolled) << s.notches << " notches";
    }
    h.Wheel({540, 300}, {0, 3});  // below the viewport
    EXPECT_FLOAT_EQ(Scrolled(), kRange - 60);
}

TEST_F(ScrollRectTest, AViewWhoseGroupIsNotInteractableDoesNotScroll) {
    group->interactable = false;
    h.Wheel({540, 960}, {0, -1});
    h.PressCanvas({540, 700});
    h.DragToCanvas({540, 1000});
    h.Release();
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewportRestsAtItsTop) {
    for (int i = 4; i < 20; ++i) rows[i]->SetActive(false);
    h.Frame();
    EXPECT_EQ(scroll->scrollRange(), (Vec2{}));
    h.PressCanvas({540, 900});
    h.DragToCanvas({540, 1200});
    h.Release();
    h.Wheel({540, 960}, {0, -3});
    EXPECT_EQ(RowAt(0), (Vec2{540, 1210}));
    EXPECT_EQ(scroll->normalizedPosition(), (Vec2{0, 1}));
}

TEST_F(ScrollRectTest, TheNormalisedPositionPlacesTheContent) {
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(Scrolled(), 700);
    EXPECT_EQ(RowAt(7), (Vec2{540, 1210}));  // row 7 at the top
    scroll->SetNormalizedPosition({0, -1});
    EXPECT_FLOAT_EQ(Scrolled(), kRange);
}

}  // namespace
