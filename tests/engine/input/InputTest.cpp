/*
 * Drives Input through a headless harness and checks both what can be polled (touches, mouse
 * button, Back) and which components are notified. Raw events are pushed or made by the harness
 * helpers, a frame takes them in, and the test then reads Input or the journal. Receivers in the
 * scene write each notification into that shared journal, so its order is the order of the calls.
 * Polled edges and phases last a single frame, so the number of frames between a push and a check
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
        // The object under the pointer may be another than the one being told, or none at all;
        // writing both down lets a test tell a release over the pressed object from one elsewhere.
        journal->push_back("Up " + gameObject()->name() + " over " +
                           (e.currentTarget ? e.currentTarget->name() : std::string("nothing")));
    }
};

// Takes drags and the wheel and writes them down as "BeginDrag name" and so on.
struct DragReceiver : engine::Component {
    Journal* journal;
    explicit DragReceiver(Journal* j) : journal(j) {}
    bool ReceivesDrag() const override { return true; }
    bool ReceivesScroll() const override { return true; }
    void OnInitializeDrag(const engine::PointerEventData&) override {
        journal->push_back("MayDrag " + gameObject()->name());
    }
    void OnBeginDrag(const engine::PointerEventData&) override {
        journal->push_back("BeginDrag " + gameObject()->name());
    }
    void OnDrag(const engine::PointerEventData& e) override {
        // Summed over the whole drag, so a test can compare the total whatever number of frames
        // the movement took.
        moved = moved + e.canvasDelta;
        // Drag notifications in a row leave one entry, so the expected journal does not depend on
        // how many frames a drag is spread over.
        if (journal->empty() || journal->back() != "Drag " + gameObject()->name())
            journal->push_back("Drag " + gameObject()->name());
    }
    void OnEndDrag(const engine::PointerEventData&) override {
        journal->push_back("EndDrag " + gameObject()->name());
    }
    void OnScroll(const engine::PointerEventData& e) override {
        journal->push_back("Scroll " + gameObject()->name() + " " + std::to_string(e.scrollDelta.y));
    }
    Vec2 moved{};
};

// A camera at the origin (1 world unit = 100 canvas units), world tiles and a canvas.
struct InputTest : ::testing::Test {
    Journal journal;  // outlives the harness, which may still notify receivers
    testsupport::Harness h;

    InputTest() {
        GameObject* cam = GameObject::Create("Camera");
        // Half the view's height in world units: 19.2 units over 1920 pixels gives the 100 pixels
        // a unit, and world (0, 0) falls on canvas (540, 960).
        cam->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
    }

    // A world object that takes presses through its collider. The sorting order sits on the child
    // picture's renderer, not on the object with the collider and the receiver, so ranking the
    // tile by it has to go through the child.
    GameObject* Tile(const std::string& name, Vec2 at, int sortingOrder = 0) {
        GameObject* t = GameObject::Create(name);
        t->transform().localPosition = {at.x, at.y, 0};
        // The side equals the 0.88 step at which tests set tiles next to each other, so neighbours
        // meet without a gap.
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
        // Anchored to the parent's corner, so the centre reads as a canvas point only when the
        // parent fills the canvas.
        a->rectTransform()->Set({0, 0}, centre, size);
        // The image is what the pointer hits; the receiver alone gives the area no surface.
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
    // The lifted touch stays readable for this one frame as Ended and leaves the list in the next.
    h.Release();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    h.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// Began and Ended cannot both show in one frame, so the end is held back until the next one and
// the touch is gone only in the third. Code that polls once a frame thus misses neither.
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

TEST_F(InputTest, BackReadsAsPressedForTheFrameItCameInOnly) {
    using K = engine::RawPointerEvent::Kind;
    EXPECT_FALSE(Input::GetBackDown());
    h.Back();
    EXPECT_TRUE(Input::GetBackDown());
    h.Frame();
    EXPECT_FALSE(Input::GetBackDown());
    // Two in one frame are one press; a Back among pointer events leaves them as they were.
    h.platform().Push({K::Back});
    h.platform().Push({K::MouseDown, 0, {540, 100}});
    h.platform().Push({K::Back});
    h.Frame();
    EXPECT_TRUE(Input::GetBackDown());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Raw events count y from the top and Input from the bottom: 1920 - 100 = 1820. The Back that
    // follows the press carries no position and must not move the mouse.
    EXPECT_EQ(Input::mousePosition(), (Vec2{540, 1820}));
    // Clears the press at once, without waiting for a frame to pass.
    Input::Reset();
    EXPECT_FALSE(Input::GetBackDown());
}

// Both edges of a quick click reach the frame they came in, and the held state tells their order.
TEST_F(InputTest, AMouseButtonThatGoesDownAndUpInOneFrameReportsBothEdges) {
    using K = engine::RawPointerEvent::Kind;
    struct Case {
        const char* name;
        std::vector<K> events;
        // Also tells whether the button must be down beforehand, since only a held button can be
        // released first.
        bool heldAfter;
    };
    for (const Case& c : {Case{"press then release", {K::MouseDown, K::MouseUp}, false},
                          Case{"release then a new press", {K::MouseUp, K::MouseDown}, true}}) {
        SCOPED_TRACE(c.name);
        // The press gets a frame of its own, so that its edge is over before the frame under test.
        if (c.heldAfter) {
            h.platform().Push({K::MouseDown, 0, {10, 10}});
            h.Frame();
            ASSERT_TRUE(Input::GetMouseButton(0));
        }
        for (K k : c.events) h.platform().Push({k, 0, {10, 10}});
        h.Frame();
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
        EXPECT_EQ(Input::GetMouseButton(0), c.heldAfter);
        h.Frame();
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        EXPECT_FALSE(Input::GetMouseButtonUp(0));
        // Lets go of the button, so that both cases end with it up.
        if (c.heldAfter) {
            h.platform().Push({K::MouseUp, 0, {10, 10}});
            h.Frame();
        }
        EXPECT_FALSE(Input::GetMouseButton(0));
    }
}

// A finger that lifts and lands again within one frame, under the same id: the lift is still read.
TEST_F(InputTest, AFingerLiftedAndLandingAgainInOneFrameKeepsItsLift) {
    using K = engine::RawPointerEvent::Kind;
    struct Case {
        const char* name;
        bool tappedWithinTheFrame;  // the first touch began in that frame too
        TouchPhase oldTouch;        // what the first touch reads in that frame
    };
    for (const Case& c : {Case{"held, lifted, landing", false, TouchPhase::Ended},
                          Case{"a tap and a new landing", true, TouchPhase::Began}}) {
        SCOPED_TRACE(c.name);
        h.platform().Push({K::TouchDown, 0, {10, 10}});
        // Without this frame all three events arrive together and the first touch is a whole tap
        // within one frame.
        if (!c.tappedWithinTheFrame) h.Frame();
        h.platform().Push({K::TouchUp, 0, {10, 10}});
        h.platform().Push({K::TouchDown, 0, {50, 10}});
        h.Frame();
        // Both touches carry id 0, so they are told apart by their place in the list: the old one
        // first, the new one after it.
        ASSERT_EQ(Input::touchCount(), 2);
        EXPECT_EQ(Input::GetTouch(0).phase, c.oldTouch);
        EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
        EXPECT_EQ(Input::GetTouch(1).position.x, 50);
        h.Frame();
        // The tap read Began a frame ago, so its Ended is due now and takes one more frame. The
        // held touch has already shown its Ended and is gone.
        if (c.tappedWithinTheFrame) {
            ASSERT_EQ(Input::touchCount(), 2);
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
            h.Frame();
        }
        ASSERT_EQ(Input::touchCount(), 1) << "the new touch stays, alone";
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
        h.platform().Push({K::TouchMove, 0, {70, 10}});
        h.Frame();
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved) << "the id now names the new touch";
        h.platform().Push({K::TouchUp, 0, {70, 10}});
        // The first frame shows the touch as Ended, the second drops it.
        h.Frames(2);
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(InputTest, TheMouseButtonReportsDownHeldAndUp) {
    h.PressCanvas({540, 100});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{540, 100}));
    // A mouse press is not reported as a touch as well.
    EXPECT_EQ(Input::touchCount(), 0);
    h.Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    h.Release();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::screenWidth(), 1080);
}

// Tile and area both lie under the screen's centre, so the order alone decides. Sorting order is
// compared first, across world and canvas, and the place in the hierarchy settles a tie: with
// orders 0 and 2 the tile wins although the canvas was made before it.
TEST_F(InputTest, APressGoesToTheTopmostReceiver) {
    struct Case {
        const char* what;
        int canvasOrder, tileOrder;
        // Creation order sets the order in the hierarchy, which is why the canvas is made either
        // before or after the tile below.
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
        // Clears away the last case's objects but keeps the camera, which world presses need to
        // find their place on the screen.
        for (auto& r : h.scene().roots())
            if (r->name() != "Camera") r->Destroy();
        h.Frame();
        // Emptied after the frame, so nothing written while the old objects go is left at the
        // front.
        journal.clear();
        GameObject* canvas = nullptr;
        if (c.canvasFirst) canvas = Canvas(c.canvasOrder);
        Tile("Tile", {0, 0}, c.tileOrder);
        if (!c.canvasFirst) canvas = Canvas(c.canvasOrder);
        GameObject* panel = GameObject::CreateUI("Panel", canvas);
        panel->rectTransform()->Stretch();
        // When false, the area below the panel is passed over as well, and the press reaches the
        // tile behind it.
        panel->AddComponent<engine::CanvasGroup>()->blocksRaycasts = c.panelBlocks;
        Area(panel, "Area", {540, 960}, {300, 300});
        h.Press({0, 0});
        h.Release();
        ASSERT_FALSE(journal.empty()) << c.what;
        // The release adds an Up entry of its own, so only the first entry is compared.
        EXPECT_EQ(journal.front(), c.expected) << c.what << " (canvas first " << c.canvasFirst << ")";
    }
}

// The label covers the button and has no receiver, so the search climbs to its parent. The release
// names the button as its target too, not the label that was actually hit.
TEST_F(InputTest, APressBubblesUpToTheFirstReceivingParent) {
    GameObject* canvas = Canvas();
    GameObject* button = Area(canvas, "Button", {540, 960}, {400, 200});
    GameObject* label = GameObject::CreateUI("Label", button);
    label->rectTransform()->Stretch();
    label->AddComponent<engine::Image>();  // hit first, takes nothing itself
    h.TapCanvas({540, 960});
    EXPECT_EQ(journal, (Journal{"Down Button", "Up Button over Button"}));
}

// The first drag runs from A to C, and B between them must be entered on the way. Going back
// enters B again, so a tile is reported on each arrival and not just once a press. The release
// belongs to A, where the press began, and tells that it came over B.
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
    // Canvas (100, 100) is world (-4.4, -8.6), far from both tiles, so this press and its release
    // reach nobody.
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
    // Lets the destruction take effect before the presses.
    h.Frame();
    h.Press({0, 0});
    h.Release();
    h.Press({2, 0});
    h.Release();
    EXPECT_EQ(journal, (Journal{}));
}

// The release finds its receiver gone: no Up is written, and the destroyed object must not be
// called.
TEST_F(InputTest, ThePressedObjectMayBeDestroyedBeforeTheRelease) {
    GameObject* a = Tile("A", {0, 0});
    h.Press({0, 0});
    a->Destroy();
    h.Frame();
    h.Release();
    EXPECT_EQ(journal, (Journal{"Down A"}));
}

// A list: a drag receiver holding a receiving row, as a scrolling list holds its buttons.
struct DragInputTest : InputTest {
    // These initialisers run in the order declared, after the base has set up the harness and
    // camera, so the canvas must stand before the list that takes it as parent.
    GameObject* canvas = Canvas();
    GameObject* list = GameObject::CreateUI("List", canvas);
    GameObject* row = nullptr;
    DragReceiver* drags = nullptr;

    DragInputTest() {
        list->rectTransform()->Set({0, 0}, {540, 960}, {800, 800});
        list->AddComponent<engine::Image>();  // catches drags between the rows
        drags = list->AddComponent<DragReceiver>(&journal);
        row = Area(list, "Row", {0, 0}, {800, 100});
        // Moves the row from the list's corner to its middle, so that canvas (540, 960) hits it.
        // It covers heights 910 to 1010, while the list covers 560 to 1360.
        row->rectTransform()->Set({0.5f, 0.5f}, {0, 0}, {800, 100});
    }
};

TEST_F(DragInputTest, APressThatMovesPastTheThresholdBecomesTheDragAndLetsGoOfThePress) {
    // Both kinds of pointer use the same scene in turn, so the journal and the summed way start
    // afresh for each.
    for (auto kind : {testsupport::PointerKind::Mouse, testsupport::PointerKind::Touch}) {
        journal.clear();
        drags->moved = {};
        h.UsePointer(kind);
        h.PressCanvas({540, 960});
        h.DragToCanvas({540, 960 + Input::kDragThreshold - 4});
        EXPECT_EQ(journal, (Journal{"Down Row", "MayDrag List"})) << "still a press below the threshold";
        h.DragToCanvas({540, 1160});
        h.Release();
        // The row gets its Up before the drag begins, with no target, so a button can tell this
        // from a click. When the pointer is let go later, only the list hears of it.
        EXPECT_EQ(journal, (Journal{"Down Row", "MayDrag List", "Up Row over nothing", "BeginDrag List",
                                    "Drag List", "EndDrag List"}));
        // The drag is told of the way from where it began.
        EXPECT_NEAR(drags->moved.y, 200 - 24, 0.01f);
    }
}

// Ten pixels each way is about 14 along the diagonal, too little for a drag. The list was told
// that one might come, but the row keeps the press and gets its Up over itself.
TEST_F(DragInputTest, APressThatStaysWithinTheThresholdIsAnOrdinaryPress) {
    h.PressCanvas({540, 960});
    h.DragToCanvas({550, 970});
    h.Release();
    EXPECT_EQ(journal, (Journal{"Down Row", "MayDrag List", "Up Row over Row"}));
}

// The other area spans heights 1250 to 1350, so the pointer ends on it with the button still held.
// A plain press would enter it there, but this one has become a drag.
TEST_F(DragInputTest, ADragEntersNothingItCrosses) {
    Area(canvas, "Other", {540, 1300}, {800, 100});
    h.PressCanvas({540, 960});
    h.DragToCanvas({540, 1300});
    h.Release();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Enter Other"), 0);
}

// The row goes with the list, its parent, so neither the pressed nor the dragged object is left.
// The journal is emptied after that, and further movement and the release must add nothing.
TEST_F(DragInputTest, TheDragMayBeDestroyedBeforeTheRelease) {
    h.PressCanvas({540, 960});
    h.DragToCanvas({540, 1100});
    list->Destroy();
    h.Frame();
    journal.clear();
    h.DragToCanvas({540, 1200});
    h.Release();
    EXPECT_EQ(journal, (Journal{}));
}

// The row takes presses but no wheel, so a turn over it climbs to the list. The amounts have six
// decimals because std::to_string writes them so.
TEST_F(DragInputTest, TheWheelGoesToTheScrollReceiverUnderTheMouse) {
    h.Wheel({540, 960}, {0, 1});
    h.Wheel({540, 1800}, {0, -1});  // over nothing
    h.Wheel({540, 1200}, {0, -2});  // over the list, beside the row
    EXPECT_EQ(journal, (Journal{"Scroll List 1.000000", "Scroll List -2.000000"}));
}

}  // namespace
