#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

struct Counter : engine::Component {
    int* updates;
    explicit Counter(int* u) : updates(u) {}
    void Update() override { ++*updates; }
};

void register_scenes() {
    SceneManager::Register("Loader", 0, [](engine::Scene&) { GameObject::Create("LoaderRoot"); });
    SceneManager::Register("Menu", 1, [](engine::Scene&) { GameObject::Create("MenuRoot"); });
    SceneManager::Register("Game", 2, [](engine::Scene&) { GameObject::Create("GameRoot"); });
}

TEST(SceneManagerTest, BootLoadsBuildPositionZeroAndLoadsSwitchAtTheEndOfTheFrame) {
    register_scenes();
    testsupport::Harness h;
    EXPECT_EQ(h.scene().name(), "Loader");
    EXPECT_NE(h.scene().Find("LoaderRoot"), nullptr);
    SceneManager::LoadScene("Game");
    EXPECT_EQ(SceneManager::activeScene()->name(), "Loader");
    h.Frame();
    EXPECT_EQ(h.scene().name(), "Game");
    EXPECT_NE(h.scene().Find("GameRoot"), nullptr);
    SceneManager::LoadScene(1);
    h.Frame();
    EXPECT_EQ(h.scene().name(), "Menu");
    EXPECT_EQ(h.scene().buildIndex(), 1);
}

TEST(SceneManagerTest, AnUnknownSceneIsReportedAndNothingChanges) {
    register_scenes();
    testsupport::Harness h(1, "Menu");
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
    h.Frame();
    EXPECT_EQ(h.scene().name(), "Menu");
    EXPECT_TRUE(h.HasLogLine("no scene named Nowhere"));
}

TEST(SceneManagerTest, ObjectsKeptOnLoadSurviveAndKeepUpdating) {
    register_scenes();
    testsupport::Harness h(1, "Menu");
    int updates = 0;
    GameObject* service = GameObject::Create("Service");
    GameObject* part = GameObject::Create("Part", service);
    service->AddComponent<Counter>(&updates);
    part->DontDestroyOnLoad();  // keeps its root
    GameObject* doomed = GameObject::Create("Doomed");
    (void)doomed;
    SceneManager::LoadScene("Game");
    h.Frame();
    EXPECT_EQ(h.scene().Find("Doomed"), nullptr);
    EXPECT_EQ(SceneManager::persistentScene()->Find("Service/Part"), part);
    EXPECT_EQ(service->scene(), SceneManager::persistentScene());
    const int before = updates;
    h.Frames(3);
    EXPECT_EQ(updates, before + 3);
}

TEST(SceneManagerTest, AsyncProgressClimbsOverFramesAndTheSceneTakesOverAtOne) {
    register_scenes();
    testsupport::Harness h;
    SceneManager::AsyncOperation* op = SceneManager::LoadSceneAsync("Menu");
    ASSERT_NE(op, nullptr);
    std::vector<float> seen;
    while (!op->isDone() && seen.size() < 100) {
        EXPECT_EQ(h.scene().name(), "Loader");
        h.Frame();
        seen.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_GE(seen.size(), 3u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_LT(seen[seen.size() - 2], 1.f);
    EXPECT_EQ(op->progress(), 1.f);
    EXPECT_EQ(h.scene().name(), "Menu");
    EXPECT_NE(h.scene().Find("MenuRoot"), nullptr);
}

// A background load is under way from its start until the new scene is up; a synchronous one,
// done at the frame's end, never is.
TEST(SceneManagerTest, ABackgroundLoadIsUnderwayUntilItsSceneIsUp) {
    register_scenes();
    testsupport::Harness h;
    EXPECT_FALSE(engine::SceneLoadUnderway());
    SceneManager::LoadScene("Game");
    EXPECT_FALSE(engine::SceneLoadUnderway());
    h.Frame();
    ASSERT_EQ(h.scene().name(), "Game");

    SceneManager::AsyncOperation* op = SceneManager::LoadSceneAsync("Menu");
    ASSERT_NE(op, nullptr);
    int frames = 0;
    while (!op->isDone() && frames < 100) {
        EXPECT_TRUE(engine::SceneLoadUnderway()) << "frame " << frames;
        h.Frame();
        ++frames;
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_GE(frames, 3);
    EXPECT_EQ(h.scene().name(), "Menu");
    EXPECT_FALSE(engine::SceneLoadUnderway());
}

// The loader's bar follows the scene's real preparation: one step a frame, each run once, and
// all of them before the scene is built; a synchronous load does them at once.
TEST(SceneManagerTest, LoadStepsRunOneAFrameBeforeTheSceneIsBuilt) {
    std::vector<std::string> done;
    SceneManager::Register("Loader", 0, [](engine::Scene&) { GameObject::Create("LoaderRoot"); });
    SceneManager::Register("Menu", 1, [&done](engine::Scene&) { done.push_back("build"); },
                           {[&done] { done.push_back("a"); }, [&done] { done.push_back("b"); },
                            [&done] { done.push_back("c"); }, [&done] { done.push_back("d"); }});
    testsupport::Harness h;
    SceneManager::AsyncOperation* op = SceneManager::LoadSceneAsync("Menu");
    ASSERT_NE(op, nullptr);
    std::vector<float> progress;
    for (int frame = 0; frame < 4; ++frame) {
        h.Frame();
        EXPECT_EQ(done.size(), static_cast<std::size_t>(frame + 1));
        progress.push_back(op->progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0.9f * 1 / 4, 0.9f * 2 / 4, 0.9f * 3 / 4, 0.9f}));
    EXPECT_FALSE(op->isDone());
    h.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b", "c", "d", "build"}));

    done.clear();
    SceneManager::LoadScene("Menu");
    h.Frame();
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b", "c", "d", "build"}));
}

// Work going on elsewhere (sounds made by helper threads) is asked every frame until it is done:
// on the real clock the load waits for it a frame at a time, the bar showing how far it has come;
// with frames of a fixed time, and in a synchronous load, it is waited for at once.
TEST(SceneManagerTest, AStepStillUnderWayHoldsTheLoadWithoutStallingAFrame) {
    int asked = 0;
    bool built = false;
    const std::vector<float> reports{0.25f, 0.5f, 1.f};
    SceneManager::Register("Loader", 0, [](engine::Scene&) {});
    SceneManager::Register("Menu", 1, [&built](engine::Scene&) { built = true; },
                           {[&] { return reports[std::min<std::size_t>(asked++, reports.size() - 1)]; }});
    testsupport::Harness h;
    h.platform().SetFixedFrames(false);
    SceneManager::AsyncOperation* op = SceneManager::LoadSceneAsync("Menu");
    ASSERT_NE(op, nullptr);
    std::vector<float> progress;
    for (int frame = 0; frame < 3; ++frame) {
        h.Frame();
        progress.push_back(op->progress());
    }
    // Three steps are reported at least: the one under way, then two that are done at once.
    EXPECT_EQ(progress, (std::vector<float>{0.9f * 0.25f / 3, 0.9f * 0.5f / 3, 0.9f * 1 / 3}));
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(built);
    for (int frame = 0; frame < 3; ++frame) h.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(built);

    // A synchronous load waits for it.
    asked = 0;
    built = false;
    SceneManager::LoadScene("Menu");
    h.Frame();
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(built);

    // Frames of a fixed time take the step's first frame for all of it.
    asked = 0;
    built = false;
    h.platform().SetFixedFrames(true);
    op = SceneManager::LoadSceneAsync("Menu");
    h.Frame();
    EXPECT_EQ(asked, 3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f * 1 / 3);
    for (int frame = 0; frame < 3; ++frame) h.Frame();
    EXPECT_TRUE(built);
}

}  // namespace
