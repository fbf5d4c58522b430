/*
 * Checks the life of objects and their components frame by frame, and the tree that objects form.
 * Components write their lifecycle calls to a journal, and a test compares the whole journal, so a
 * missing, extra or misplaced call fails it. Awake runs inside AddComponent, Start and Update run
 * during frames, and OnDestroy runs at the end of the frame in which the object goes. The
 * remaining tests cover sibling order, lookup by path, moving between parents and building copies
 * from a template.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using Journal = std::vector<std::string>;

// Writes each lifecycle call into a shared journal.
struct Recorder : engine::Component {
    Journal* journal;
    std::string tag;
    Recorder(Journal* j, std::string t) : journal(j), tag(std::move(t)) {}
    void Awake() override { journal->push_back(tag + ".Awake"); }
    void Start() override { journal->push_back(tag + ".Start"); }
    void Update() override { journal->push_back(tag + ".Update"); }
    void OnDestroy() override { journal->push_back(tag + ".OnDestroy"); }
};

// Runs an action in its first Update.
struct OnFirstUpdate : engine::Component {
    std::function<void()> action;
    explicit OnFirstUpdate(std::function<void()> a) : action(std::move(a)) {}
    // The action is taken out before it is called, so later frames do nothing. The callable then
    // lives in a temporary until the call ends, whatever the action does to this component.
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};

TEST(GameObjectTest, AwakeAtOnceStartBeforeTheFirstUpdateOnDestroyAtTheEnd) {
    Journal journal;  // before the harness: components write to it until shutdown
    testsupport::Harness h;
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake"}));
    h.Frames(2);
    // Destroy comes between frames, and the next frame brings OnDestroy without a third Update.
    o->Destroy();
    h.Frame();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.Start", "a.Update", "a.Update", "a.OnDestroy"}));
}

TEST(GameObjectTest, AComponentAddedDuringAFrameStartsInTheNext) {
    Journal journal;  // before the harness: components write to it until shutdown
    testsupport::Harness h;
    GameObject* o = GameObject::Create("o");
    // This adds a component while the frame's updates are running. Awake comes at once, but Start
    // and Update wait, so the new component doesn't join a frame halfway through.
    o->AddComponent<OnFirstUpdate>([&] { o->AddComponent<Recorder>(&journal, "late"); });
    h.Frame();
    EXPECT_EQ(journal, (Journal{"late.Awake"}));
    h.Frame();
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.Start", "late.Update"}));
}

TEST(GameObjectTest, DestructionWaitsForTheEndOfTheFrameButStopsUpdatesAtOnce) {
    Journal journal;  // before the harness: components write to it until shutdown
    testsupport::Harness h;
    GameObject* killer = GameObject::Create("killer");
    GameObject* victim = GameObject::Create("victim");
    GameObject* child = GameObject::Create("child", victim);
    victim->AddComponent<Recorder>(&journal, "v");
    child->AddComponent<Recorder>(&journal, "c");
    h.Frame();
    // Drops the Awake, Start and Update entries of the first frame, leaving just what the
    // destruction causes.
    journal.clear();
    bool stillThere = false;
    killer->AddComponent<OnFirstUpdate>([&] {
        victim->Destroy();
        // Looked up right after Destroy, while the objects are still in the tree; pointers to them
        // stay usable until the frame ends.
        stillThere = h.scene().Find("victim/child") == child;
    });
    h.Frame();  // the killer comes first in the hierarchy: the victim gets no Update this frame
    EXPECT_TRUE(stillThere);
    // Destroying the parent takes the child with it, and the parent is told first.
    EXPECT_EQ(journal, (Journal{"v.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(h.scene().Find("victim"), nullptr);
}

TEST(GameObjectTest, AnInactiveParentSilencesItsChildrenAndDelaysTheirStart) {
    Journal journal;  // before the harness: components write to it until shutdown
    testsupport::Harness h;
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>(&journal, "c");
    // Switched off before the first frame, so the child has had its Awake but not its Start.
    parent->SetActive(false);
    h.Frames(3);
    // The child's own flag is untouched; it is inactive because of its parent, and becomes active
    // again with it.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(journal, (Journal{"c.Awake"}));
    parent->SetActive(true);
    h.Frame();
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.Start", "c.Update"}));
}

TEST(GameObjectTest, ChildrenKeepTheirOrderAndAreFoundByPath) {
    testsupport::Harness h;
    GameObject* root = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", root);
    GameObject* a = GameObject::Create("A", panel);
    GameObject* b = GameObject::Create("B", panel);
    GameObject* c = GameObject::Create("C", panel);
    EXPECT_EQ(panel->child(0), a);
    EXPECT_EQ(panel->child(2), c);
    // An index past either end gives null, so a caller must check before using the result.
    EXPECT_EQ(panel->child(3), nullptr);
    EXPECT_EQ(panel->child(-1), nullptr);
    // Moving C to the front gives C, A, B, so B goes from index 1 to 2.
    c->SetSiblingIndex(0);
    EXPECT_EQ(panel->child(0), c);
    EXPECT_EQ(b->siblingIndex(), 2);
    // A path given to an object starts below it, at its children, while one given to the scene
    // starts with the name of a root object.
    EXPECT_EQ(root->Find("Panel/B"), b);
    EXPECT_EQ(h.scene().Find("Canvas/Panel/A"), a);
    EXPECT_EQ(root->Find("Panel/Z"), nullptr);
    EXPECT_EQ(h.scene().Find("Nowhere"), nullptr);
}

TEST(GameObjectTest, SetParentKeepsTheWorldPlaceOnlyWhenAsked) {
    testsupport::Harness h;
    GameObject* board = GameObject::Create("board");
    board->transform().localPosition = {2, 1, 0};
    board->transform().localEulerAngles.z = 90;
    // When the tile stays, its local position has to be recalculated for the turned board;
    // otherwise its local numbers are kept and it moves in the world.
    for (bool stays : {true, false}) {
        GameObject* tile = GameObject::Create("tile");
        tile->transform().localPosition = {3, 1, 0};
        tile->SetParent(board, stays);
        EXPECT_EQ(tile->parent(), board);
        // A new child goes to the end, so this holds in the second round too, when the board
        // already has a tile.
        EXPECT_EQ(board->child(board->childCount() - 1), tile);
        const engine::Vec3 world = tile->transform().position();
        // Unmoved: still at (3, 1). Moved: local (3, 1) turned a quarter about (2, 1) is (1, 4).
        const engine::Vec2 expected = stays ? engine::Vec2{3, 1} : engine::Vec2{1, 4};
        EXPECT_NEAR(world.x, expected.x, 1e-5) << "stays " << stays;
        EXPECT_NEAR(world.y, expected.y, 1e-5) << "stays " << stays;
    }
}

TEST(GameObjectTest, ATemplateBuildsAFreshCopyEachCall) {
    testsupport::Harness h;
    GameObject* parent = GameObject::Create("board");
    // The template holds a function, not a finished object: each call runs it again and builds the
    // tile and its picture anew under the given parent.
    engine::Template<> tile = [](GameObject* p) {
        GameObject* t = GameObject::Create("Tile", p);
        GameObject::Create("Picture", t);
        return t;
    };
    GameObject* first = tile(parent);
    GameObject* second = tile(parent);
    EXPECT_NE(first, second);
    EXPECT_EQ(parent->childCount(), 2);
    EXPECT_EQ(second->child(0)->name(), "Picture");
}

}  // namespace
