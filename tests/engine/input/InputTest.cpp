#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using Journal = std::vector<std::string>;

// Takes pointer notifications and writes them down as "Down name" and so on.
struct Receiver : engine::Component {
    Journal* journal;
    explicit Receiver(Journal* j) : journal(j) {}
    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(const engine::PointerEventData&) override {
        journal->push_back("Down " + gameObject()->name());
    }
    void OnPointerEnter(const engine::PointerEventData&) override {
        journal->push_back("Enter " + gameObject()->name());
    }
    void OnPointerUp(const engine::PointerEventData& e) override {
        journal->push_back("Up " + gameObject()->name() + " over " +
                           (e.currentTarget ? e.currentTarget->name() : std::string("nothing")));
    }
};

// A camera at the origin (1 world unit = 100 canvas units), world tiles and a canvas.
struct InputTest : ::testing::Test {
    Journal journal;  // outlives the harness, which may still notify receivers
    testsupport::Harness h;

    InputTest() {
        GameObject* cam = GameObject::Create("Camera");
        cam->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
    }

    GameObject* Tile(const std::string& name, Vec2 at, int sortingOrder = 0) {
        GameObject* t = GameObject::Create(name);
        t->transform().localPosition = {at.x, at.y, 0};
        t->AddComponent<engine::BoxCollider2D>()->size = {0.88f, 0.88f};
        GameObject* picture = GameObject::Create("Picture", t);
        picture->AddComponent<engine::SpriteRenderer>()->sortingOrder = sortingOrder;
        t->AddComponent<Receiver>(&journal);
        return t;
    }

    GameObject* Canvas(int sortingOrder = 0) {
        GameObject* c = GameObject::CreateUI("Canvas", nullptr);
        c->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return c;
    }

    // A receiving UI area centred at a canvas point.
    GameObject* Area(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size) {
        GameObject* a = GameObject::CreateUI(name, parent);
        a->rectTransform()->Set({0, 0}, centre, size);
        a->AddComponent<engine::Image>();
        a->AddComponent<Receiver>(&journal);
        return a;
    }
};

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    h.UsePointer(testsupport::PointerKind::Touch);
    h.PressCanvas({100, 200});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 200}));  // screen pixels, y up
    h.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    h.DragToCanvas({150, 200});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    h.Release();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    h.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, ATouchThatBeginsAndEndsInOneFrameIsSeenBeginningThenEnding) {
    using K = engine::RawPointerEvent::Kind;
    h.platform().Push({K::TouchDown, 3, {10, 10}});
    h.platform().Push({K::TouchUp, 3, {10, 10}});
    h.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    h.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    h.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TheMouseButtonReportsDownHeldAndUp) {
    h.PressCanvas({540, 100});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{540, 100}));
    EXPECT_EQ(Input::touchCount(), 0);
    h.Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    h.Release();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::screenWidth(), 1080);
}

TEST_F(InputTest, APressGoesToTheTopmostReceiver) {
    struct Case {
        const char* what;
        int canvasOrder, tileOrder;
        bool canvasFirst;  // canvas earlier in the hierarchy than the tile
        bool panelBlocks;
        const char* expected;
    };
    const Case cases[] = {
        {"later in the hierarchy wins", 0, 0, true, true, "Down Tile"},
        {"later in the hierarchy wins", 0, 0, false, true, "Down Area"},
        {"higher sorting order wins", 1, 0, true, true, "Down Area"},
        {"higher sorting order wins", 0, 2, false, true, "Down Tile"},
        {"a group that lets touches through", 1, 0, true, false, "Down Tile"},
    };
    for (const Case& c : cases) {
        for (auto& r : h.scene().roots())
            if (r->name() != "Camera") r->Destroy();
        h.Frame();
        journal.clear();
        GameObject* canvas = nullptr;
        if (c.canvasFirst) canvas = Canvas(c.canvasOrder);
        Tile("Tile", {0, 0}, c.tileOrder);
        if (!c.canvasFirst) canvas = Canvas(c.canvasOrder);
        GameObject* panel = GameObject::CreateUI("Panel", canvas);
        panel->rectTransform()->Stretch();
        panel->AddComponent<engine::CanvasGroup>()->blocksRaycasts = c.panelBlocks;
        Area(panel, "Area", {540, 960}, {300, 300});
        h.Press({0, 0});
        h.Release();
        ASSERT_FALSE(journal.empty()) << c.what;
        EXPECT_EQ(journal.front(), c.expected) << c.what << " (canvas first " << c.canvasFirst << ")";
    }
}

TEST_F(InputTest, APressBubblesUpToTheFirstReceivingParent) {
    GameObject* canvas = Canvas();
    GameObject* button = Area(canvas, "Button", {540, 960}, {400, 200});
    GameObject* label = GameObject::CreateUI("Label", button);
    label->rectTransform()->Stretch();
    label->AddComponent<engine::Image>();  // hit first, takes nothing itself
    h.TapCanvas({540, 960});
    EXPECT_EQ(journal, (Journal{"Down Button", "Up Button over Button"}));
}

TEST_F(InputTest, AHeldPressEntersEachNewTileAndTheReleaseGoesToTheFirst) {
    Tile("A", {0, 0});
    Tile("B", {0.88f, 0});
    Tile("C", {1.76f, 0});
    Tile("Far", {0, 5});
    h.Press({0, 0});
    h.DragTo({1.76f, 0});
    h.DragTo({0.88f, 0});
    h.Release();
    EXPECT_EQ(journal, (Journal{"Down A", "Enter B", "Enter C", "Enter B", "Up A over B"}));
}

TEST_F(InputTest, MovingWithoutAPressEntersNothing) {
    Tile("A", {0, 0});
    Tile("B", {0.88f, 0});
    h.PressCanvas({100, 100});
    h.Release();
    h.DragTo({0.88f, 0});
    EXPECT_EQ(journal, (Journal{}));
}

TEST_F(InputTest, SwitchedOffAndDestroyedObjectsTakeNoPresses) {
    GameObject* off = Tile("Off", {0, 0});
    off->SetActive(false);
    GameObject* gone = Tile("Gone", {2, 0});
    gone->Destroy();
    h.Frame();
    h.Press({0, 0});
    h.Release();
    h.Press({2, 0});
    h.Release();
    EXPECT_EQ(journal, (Journal{}));
}

TEST_F(InputTest, ThePressedObjectMayBeDestroyedBeforeTheRelease) {
    GameObject* a = Tile("A", {0, 0});
    h.Press({0, 0});
    a->Destroy();
    h.Frame();
    h.Release();
    EXPECT_EQ(journal, (Journal{"Down A"}));
}

}  // namespace
