/*
 * Taps and drags a simulated pointer on a UI button and counts which of its listeners run. The
 * fixture nests the button in a stretched panel with a group, so a test can switch off the
 * button's own flag, its component or the group above it. The click listener adds to a counter
 * that the tests read once the harness has released the pointer.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;

struct ButtonTest : ::testing::Test {
    // Declared first because members are built in order: the initialisers below create their
    // objects after the harness exists.
    testsupport::Harness h;
    GameObject* canvas = GameObject::CreateUI("Canvas", nullptr);
    GameObject* panel = GameObject::CreateUI("Panel", canvas);
    engine::CanvasGroup* group = panel->AddComponent<engine::CanvasGroup>();
    GameObject* object = GameObject::CreateUI("Ok", panel);
    engine::Button* button = nullptr;
    int clicks = 0;

    ButtonTest() {
        canvas->AddComponent<engine::Canvas>();
        panel->rectTransform()->Stretch();
        // With the canvas centre at 540, 960 this covers x 340..740 and y 580..740, so the point
        // 540, 1700 used in the tests lies off the button.
        object->rectTransform()->Set({0.5f, 0.5f}, {0, -300}, {400, 160});
        object->AddComponent<engine::Image>();
        button = object->AddComponent<engine::Button>();
        button->AddListener([this] { ++clicks; });
    }
};

TEST_F(ButtonTest, ClicksWhenReleasedOverItself) {
    for (auto kind : {testsupport::PointerKind::Mouse, testsupport::PointerKind::Touch}) {
        h.UsePointer(kind);
        h.Tap(object);
    }
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, APressDraggedOffBeforeTheReleaseDoesNotClick) {
    h.PressOn(object);
    h.DragToCanvas({540, 1700});
    h.Release();
    EXPECT_EQ(clicks, 0);
    h.PressCanvas({540, 1700});  // a press begun elsewhere and released over it
    h.DragOnto(object);
    h.Release();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, NoClickWhileItOrAGroupAboveIsNotInteractable) {
    button->interactable = false;
    h.Tap(object);
    button->interactable = true;
    group->interactable = false;
    // The button's own flag is on again, so the group alone has to hold this click back.
    h.Tap(object);
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    h.Tap(object);
    EXPECT_EQ(clicks, 1);
}

// A tap on a button switched off by its own flag runs its refused listeners, so it can say why;
// a tap while a panel above is switched off, or one dragged off, says nothing.
TEST_F(ButtonTest, ATapOnAButtonSwitchedOffIsRefused) {
    int refused = 0;
    button->AddRefusedListener([&] { ++refused; });
    h.Tap(object);
    EXPECT_EQ(refused, 0) << "a button that answers clicks";
    button->interactable = false;
    h.Tap(object);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(clicks, 1);
    h.PressOn(object);
    h.DragToCanvas({540, 1700});
    h.Release();
    EXPECT_EQ(refused, 1) << "dragged off";
    // The button's own flag is still off, so this shows which one wins: with the group off as
    // well, the refusal stays silent.
    group->interactable = false;
    h.Tap(object);
    EXPECT_EQ(refused, 1) << "the whole panel is off";
    group->interactable = true;
    button->enabled = false;
    h.Tap(object);
    EXPECT_EQ(refused, 1) << "a disabled component answers nothing";
    EXPECT_EQ(clicks, 1);
}

}  // namespace
