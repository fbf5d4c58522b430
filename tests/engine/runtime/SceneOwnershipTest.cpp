// A scene owns what lives in it: the sequences, tweens, bodies and pointer holds of its objects end
// with them, and move with an object that survives a scene change.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceRunner.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

// Counts the frames its endless sequence resumes on and whether the coroutine was ended.
struct Ticker : engine::Component {
    int ticks = 0;
    bool* ended = nullptr;
    explicit Ticker(bool* e) : ended(e) {}

    struct OnEnd {
        bool* flag;
        ~OnEnd() { *flag = true; }
    };
    engine::Sequence Tick() {
        OnEnd guard{ended};
        for (;;) {
            co_await engine::NextFrame{};
            ++ticks;
        }
    }
};

struct Owned {
    GameObject* object;
    Ticker* ticker;
    float tweened = -1;
};

Owned make_owned(const std::string& name, bool* ended) {
    Owned o{GameObject::Create(name), nullptr};
    o.ticker = o.object->AddComponent<Ticker>(ended);
    o.ticker->StartSequence(o.ticker->Tick());
    return o;
}

struct SceneOwnershipTest : ::testing::Test {
    SceneOwnershipTest() {
        SceneManager::Register("First", 0, [](engine::Scene&) {});
        SceneManager::Register("Second", 1, [](engine::Scene&) {
            // A floor under the place the surviving box falls to.
            GameObject* floor = GameObject::Create("Floor");
            floor->transform().localPosition = {0, -6, 0};
            floor->AddComponent<engine::BoxCollider2D>()->size = {20, 1};
        });
    }
    testsupport::Harness h;
};

TEST_F(SceneOwnershipTest, SequencesAndTweensEndWithTheirSceneAndMoveWithASurvivor) {
    bool keptEnded = false, leftEnded = false;
    Owned kept = make_owned("Kept", &keptEnded);
    Owned left = make_owned("Left", &leftEnded);
    engine::Tween::Value(*kept.object, 0, 10, 2).OnUpdate([&](float v) { kept.tweened = v; });
    engine::Tween::Value(*left.object, 0, 10, 2).OnUpdate([&](float v) { left.tweened = v; });
    kept.object->DontDestroyOnLoad();
    h.Frames(3);
    EXPECT_EQ(kept.ticker->ticks, 3);
    EXPECT_EQ(engine::Tween::activeCount(), 2);

    SceneManager::LoadScene("Second");
    h.Frame();
    ASSERT_EQ(h.scene().name(), "Second");
    EXPECT_TRUE(leftEnded) << "the unloaded scene's sequence was not ended";
    EXPECT_FALSE(keptEnded);
    EXPECT_EQ(engine::Tween::activeCount(), 1);

    // The survivor's sequence and tween now live in the scene of surviving objects and go on.
    engine::Scene& persistent = *SceneManager::persistentScene();
    ASSERT_NE(persistent.FindSystem<engine::SequenceRunner>(), nullptr);
    EXPECT_EQ(persistent.FindSystem<engine::SequenceRunner>()->runningCount(), 1);
    EXPECT_TRUE(engine::Tween::IsTweening(*kept.object));
    const int ticks = kept.ticker->ticks;
    const float value = kept.tweened;
    h.Frames(5);
    EXPECT_EQ(kept.ticker->ticks, ticks + 5);
    EXPECT_GT(kept.tweened, value);
    h.Advance(2);
    EXPECT_FLOAT_EQ(kept.tweened, 10);

    // Destroying the survivor ends its sequence through the same path.
    kept.object->Destroy();
    h.Frame();
    EXPECT_TRUE(keptEnded);
    EXPECT_EQ(persistent.FindSystem<engine::SequenceRunner>()->runningCount(), 0);
}

TEST_F(SceneOwnershipTest, SwitchingAnObjectOffEndsTheSequencesBelowIt) {
    bool ended = false;
    GameObject* panel = GameObject::Create("Panel");
    auto* ticker = GameObject::Create("Child", panel)->AddComponent<Ticker>(&ended);
    ticker->StartSequence(ticker->Tick());
    h.Frame();
    panel->SetActive(false);
    EXPECT_TRUE(ended);
    panel->SetActive(true);
    h.Frames(2);
    EXPECT_EQ(ticker->ticks, 1);
}

TEST_F(SceneOwnershipTest, ABodyOnASurvivorFallsOnInTheNextScenesWorld) {
    GameObject* box = GameObject::Create("Box");
    auto* rb = box->AddComponent<engine::Rigidbody2D>();
    box->AddComponent<engine::BoxCollider2D>();
    box->DontDestroyOnLoad();
    h.Advance(0.25f);
    const float falling = rb->velocity().y;
    ASSERT_LT(falling, -1);

    SceneManager::LoadScene("Second");
    h.Frame();
    // It kept its speed into the new scene's world, then lands on that scene's floor.
    EXPECT_LT(rb->velocity().y, falling);
    h.Advance(3);
    EXPECT_NEAR(box->transform().position().y, -5, 0.05f);
    EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
}

TEST_F(SceneOwnershipTest, APressHeldOnAnObjectOfAnUnloadedSceneClicksNothing) {
    GameObject* canvas = GameObject::CreateUI("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    GameObject* face = GameObject::CreateUI("Button", canvas);
    face->rectTransform()->Set({0.5f, 0.5f}, {0, 0}, {300, 200});
    face->AddComponent<engine::Image>();
    int clicks = 0;
    face->AddComponent<engine::Button>()->AddListener([&] { ++clicks; });
    h.PressCanvas({540, 960});
    SceneManager::LoadScene("Second");
    h.Frame();
    h.Release();
    h.Frame();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
