/*
 * Drives the static Application interface and its frame loop through a test harness on the
 * headless platform, then reads back what that platform recorded: opened addresses, presented
 * frames and lists of hidden pictures. Two of the tests attach a probe component that appends to a
 * journal owned by the test, so the order or presence of its entries shows what a frame ran. Each
 * test builds its own harness, and its objects are created after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Application.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace {

using engine::Application;

TEST(ApplicationTest, WebAddressesGoToTheBackendAndControlCharactersAreRefused) {
    testsupport::Harness h;
    EXPECT_TRUE(Application::OpenURL("https://example.org/a b"));
    // Refused addresses must not reach the backend either: the list compared below holds only the
    // accepted one, with its space left as it was.
    EXPECT_FALSE(Application::OpenURL(""));
    EXPECT_FALSE(Application::OpenURL("https://example.org/\nrm"));
    EXPECT_EQ(h.platform().openedUrls(), (std::vector<std::string>{"https://example.org/a b"}));
}

TEST(ApplicationTest, TheDataFolderExistsAndMayBeSetWithoutATrailingSlash) {
    std::string folder;
    {
        testsupport::Harness h;
        // Copied before the path is redirected, because the check after the block needs the
        // harness's own folder.
        folder = Application::persistentDataPath();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        const testsupport::TempDir elsewhere("elsewhere");
        Application::SetPersistentDataPath(elsewhere.string() + "/");
        EXPECT_EQ(Application::persistentDataPath(), elsewhere.string());
    }
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the temporary folder goes with the harness";
}

// Writes every call it gets, and what its sequence and tween do, into one journal.
struct FrameProbe : engine::Component {
    // Not owned. The journal has to outlive the probe, so the tests declare it before the harness,
    // which is then destroyed first.
    std::vector<std::string>* journal;
    explicit FrameProbe(std::vector<std::string>* j) : journal(j) {}
    bool ReceivesPointer() const override { return true; }
    // Starting both from the press puts them in place before the probe's Start has run when the
    // press comes on its first frame.
    void OnPointerDown(const engine::PointerEventData&) override {
        journal->push_back("press");
        StartSequence(Later());
        engine::Tween::Value(*gameObject(), 0, 1, 1).OnUpdate([this](float) { journal->push_back("tween"); });
    }
    void Start() override { journal->push_back("start"); }
    void Update() override { journal->push_back("update"); }
    engine::Sequence Later() {
        // Waiting first means the frame that starts the sequence logs nothing for it; its entry
        // appears one frame later.
        co_await engine::NextFrame{};
        journal->push_back("sequence");
    }
};

TEST(ApplicationTest, AFrameRunsPointerEventsStartUpdateSequencesThenTweens) {
    std::vector<std::string> journal;
    testsupport::Harness h;
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    engine::GameObject* o = engine::GameObject::Create("Probe");
    o->AddComponent<engine::BoxCollider2D>();
    o->AddComponent<FrameProbe>(&journal);
    h.Press({0, 0});  // the probe has not started: a press reaches it before its Start
    h.Frame();
    // Two frames are recorded. The one run by Press gives press, start, update, tween; the one run
    // by Frame gives update, sequence, tween. Start is not repeated, and the sequence is missing
    // from the first because it was still waiting for the next frame.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"press", "start", "update", "tween", "update", "sequence", "tween"}));
}

TEST(ApplicationTest, QuitEndsTheFrameLoop) {
    testsupport::Harness h;
    EXPECT_TRUE(Application::RunFrame());
    Application::Quit();
    EXPECT_FALSE(Application::RunFrame());
    engine::Log::Info("Player WON");
    EXPECT_TRUE(h.HasLogLine("Player WON"));
}

TEST(ApplicationTest, ABackendThatShowsNoFramesGetsNoneButThePlayGoesOn) {
    std::vector<std::string> journal;
    testsupport::Harness h;
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    engine::GameObject* o = engine::GameObject::Create("Probe");
    o->AddComponent<engine::BoxCollider2D>();
    o->AddComponent<FrameProbe>(&journal);
    h.Frame();
    EXPECT_EQ(h.platform().framesPresented(), 1);
    h.platform().SetPresenting(false);
    h.Press({0, 0});  // touches still find the probe: routing needs no drawn frame
    // The sequence started by the press needs this further frame to get past its wait.
    h.Frame();
    EXPECT_EQ(h.platform().framesPresented(), 1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "press"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "sequence"), journal.end());
}

// What the scene hides goes to the backend before the scene's first frame is drawn and after its
// first two frames (the second once its objects have started), then every kHiddenListFrames
// frames, so a panel hidden later is listed too and one shown again is not.
TEST(ApplicationTest, TheBackendIsToldWhatTheSceneHidesWhenItIsNewAndEverySoOften) {
    testsupport::Harness h;
    const engine::Sprite picture("Test/Panel", 64, 64);
    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = engine::GameObject::CreateUI("Panel", canvas);
    panel->AddComponent<engine::Image>()->sprite = &picture;
    panel->SetActive(false);
    // Both counts are taken as baselines, so the checks do not depend on what the harness did
    // earlier.
    const int before = h.platform().hiddenLists();
    const int presented = h.platform().framesPresented();

    h.Frame();
    EXPECT_EQ(h.platform().hiddenLists(), before + 2);
    // Stops the test when there are too few entries, since size() - 2 is unsigned and would wrap
    // round to a huge index.
    ASSERT_GE(h.platform().hiddenListedAfter().size(), 2u);
    const std::vector<int>& after = h.platform().hiddenListedAfter();
    EXPECT_EQ(after[after.size() - 2], presented) << "the first list comes before the first frame";
    EXPECT_EQ(after.back(), presented + 1);
    ASSERT_EQ(h.platform().lastHidden().commands.size(), 1u);
    EXPECT_EQ(h.platform().lastHidden().commands[0].sprite, &picture);
    EXPECT_TRUE(h.platform().lastFrame().commands.empty());
    h.Frame();
    EXPECT_EQ(h.platform().hiddenLists(), before + 3);

    panel->SetActive(true);
    // Counted from the list made after the second frame: kHiddenListFrames - 1 frames add none,
    // and the next one adds the fourth. Until then the backend's last list still names the panel,
    // although it is already active.
    h.Frames(engine::Application::kHiddenListFrames - 1);
    EXPECT_EQ(h.platform().hiddenLists(), before + 3) << "not every frame";
    h.Frame();
    EXPECT_EQ(h.platform().hiddenLists(), before + 4);
    EXPECT_TRUE(h.platform().lastHidden().commands.empty()) << "the panel shown now is not listed";
    EXPECT_EQ(h.platform().lastFrame().commands.size(), 1u);
}

}  // namespace
