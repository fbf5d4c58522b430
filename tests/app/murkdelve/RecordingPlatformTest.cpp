// A game recorded on one backend plays back on another exactly: the same events, frame times and
// screen in every frame, whatever the second backend's own screen and events.
#include <gtest/gtest.h>

#include <sstream>

#include "app/murkdelve/RecordingPlatform.h"
#include "app/murkdelve/ReplayPlatform.h"
#include "engine/core/SceneManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/CanvasViewport.h"
#include "support/Harness.h"

namespace {

using Kind = engine::RawPointerEvent::Kind;

// A device whose frames last as long as the test says and whose window the test resizes and closes.
class Device : public platform::HeadlessPlatform {
  public:
    std::vector<float> deltas;
    std::size_t next = 0;
    int width = 540, height = 960;
    bool open = true;

    float FrameDelta() override { return deltas.at(next++); }
    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
    bool PollEvents(std::vector<engine::RawPointerEvent>& out) override {
        HeadlessPlatform::PollEvents(out);
        return open;
    }
};

struct SeenFrame {
    std::vector<engine::RawPointerEvent> events;
    bool open;
    float delta;
    int width, height;
    engine::Vec2 canvasOfCorner;
};

// One frame as the frame loop sees it.
SeenFrame Step(engine::Platform& p) {
    SeenFrame f;
    f.open = p.PollEvents(f.events);
    f.delta = p.FrameDelta();
    f.width = p.screenWidth();
    f.height = p.screenHeight();
    f.canvasOfCorner = p.ScreenToCanvas({10, 20});
    return f;
}

TEST(RecordingPlatform, AReplayGivesTheGameWhatTheRecordingGaveIt) {
    auto device = std::make_unique<Device>();
    Device* d = device.get();
    d->deltas = {0.1f, 0.0166f, 0.0171234f, 0.0159f};
    app::Replay header;
    header.version = "0.1.0";
    header.seed = 9;
    header.files = {{"bc.dat", "profile"}};
    std::ostringstream file;
    std::vector<SeenFrame> recorded;
    {
        app::RecordingPlatform recorder(std::move(device), header, file);
        d->Push({Kind::MouseDown, 0, {100.5f, 200.25f}});
        recorded.push_back(Step(recorder));
        recorded.push_back(Step(recorder));
        d->width = 1080;  // the player made the window larger
        d->height = 1600;
        d->Push({Kind::TouchDown, 2, {3, 4}});
        d->Push({Kind::TouchUp, 2, {5, 6}});
        d->Push({Kind::Back});
        d->Push({Kind::MouseWheel, 0, {7, 8}, {0, -2}});
        recorded.push_back(Step(recorder));
        d->open = false;
        recorded.push_back(Step(recorder));
        EXPECT_EQ(recorder.frames(), 4u);
    }
    const app::Replay::Parsed parsed = app::Replay::Parse(file.str());
    ASSERT_TRUE(parsed.ok()) << parsed.error << "\n" << file.str();
    EXPECT_TRUE(parsed.replay.ended);
    EXPECT_EQ(parsed.replay.seed, 9u);
    EXPECT_EQ(parsed.replay.screenWidth, 540);
    ASSERT_EQ(parsed.replay.files.size(), 1u);
    EXPECT_EQ(parsed.replay.files[0].bytes, "profile");
    EXPECT_EQ(recorded[1].events.size(), 0u);
    ASSERT_EQ(recorded[2].events.size(), 4u);
    EXPECT_EQ(recorded[2].events[2].kind, Kind::Back);
    EXPECT_EQ(recorded[3].open, false);

    // Played on a headless screen of another size that has events of its own.
    auto other = std::make_unique<platform::HeadlessPlatform>();
    platform::HeadlessPlatform* o = other.get();
    app::ReplayPlatform player(std::move(other), parsed.replay);
    EXPECT_EQ(player.screenWidth(), 540) << "the recorded screen from the start";
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        o->Push({Kind::MouseDown, 0, {1, 1}});
        const SeenFrame played = Step(player);
        const SeenFrame& want = recorded[i];
        ASSERT_EQ(played.events.size(), want.events.size()) << "frame " << i;
        for (std::size_t k = 0; k < want.events.size(); ++k) {
            EXPECT_EQ(played.events[k].kind, want.events[k].kind);
            EXPECT_EQ(played.events[k].id, want.events[k].id);
            EXPECT_EQ(played.events[k].screen, want.events[k].screen);
            EXPECT_EQ(played.events[k].wheel, want.events[k].wheel);
        }
        EXPECT_EQ(played.open, want.open) << "frame " << i;
        EXPECT_EQ(played.delta, want.delta) << "frame " << i;
        EXPECT_EQ(played.width, want.width) << "frame " << i;
        EXPECT_EQ(played.height, want.height) << "frame " << i;
        platform::CanvasViewport recordedScreen;
        recordedScreen.Resize(want.width, want.height);
        EXPECT_EQ(played.canvasOfCorner, recordedScreen.ScreenToCanvas({10, 20})) << "frame " << i;
    }
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.played(), 4u);
    std::vector<engine::RawPointerEvent> after;
    EXPECT_FALSE(player.PollEvents(after)) << "a finished replay closes";
}

// A scene's load step made elsewhere (sounds on helper threads) comes a little further each time
// it is asked, from a list; past its end it is done.
struct MadeElsewhere {
    std::vector<float> reports;
    std::size_t asked = 0;
    float operator()() { return asked < reports.size() ? reports[asked++] : 1.f; }
};

// How far the load was after each frame, until the scene was built, on `p` as the frame loop runs it.
std::vector<float> LoadFrames(engine::Platform& p) {
    engine::Platform::Install(&p);
    engine::SceneManager::AsyncOperation* op = engine::SceneManager::LoadSceneAsync("Menu");
    std::vector<float> progress;
    while (op && !op->isDone() && progress.size() < 100) {
        Step(p);
        engine::SceneManager::FrameEnd();
        progress.push_back(op->progress());
    }
    return progress;
}

TEST(RecordingPlatform, ALoadMadeElsewhereReplaysAtThePaceItWasRecordedAt) {
    MadeElsewhere sounds;
    engine::SceneManager::Register("Loader", 0, [](engine::Scene&) {});
    engine::SceneManager::Register("Menu", 1, [](engine::Scene&) {}, {[&sounds] { return sounds(); }});
    testsupport::Harness h;

    // Recorded on the real clock: the helper threads took five frames.
    sounds.reports = {0.1f, 0.1f, 0.4f, 0.7f};
    auto device = std::make_unique<Device>();
    device->deltas.assign(100, 1.f / 60);
    device->SetFixedFrames(false);
    app::Replay header;
    header.version = "0.1.0";
    std::ostringstream file;
    std::vector<float> recorded;
    {
        app::RecordingPlatform recorder(std::move(device), header, file);
        recorded = LoadFrames(recorder);
    }
    ASSERT_EQ(recorded.size(), 8u) << "five frames of the step, two more steps, the switch";
    EXPECT_FLOAT_EQ(recorded[2], 0.9f * 0.4f / 3);
    const app::Replay::Parsed parsed = app::Replay::Parse(file.str());
    ASSERT_TRUE(parsed.ok()) << parsed.error << "\n" << file.str();
    ASSERT_EQ(parsed.replay.frames.size(), 8u);
    const std::vector<std::optional<float>> parts{0.1f, 0.1f,         0.4f,         0.7f,
                                                  1.f,  std::nullopt, std::nullopt, std::nullopt};
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(parsed.replay.frames[i].loadPart, parts[i]) << "frame " << i << "\n" << file.str();

    // Replayed where the threads are quicker (done when first asked), or slower (done only after
    // being asked twenty times): the frames see the load as the recording's did.
    for (const std::vector<float>& pace : {std::vector<float>{}, std::vector<float>(20, 0.f)}) {
        sounds = {pace, 0};
        auto other = std::make_unique<platform::HeadlessPlatform>();
        other->SetFixedFrames(false);
        app::ReplayPlatform player(std::move(other), parsed.replay);
        EXPECT_EQ(LoadFrames(player), recorded) << "a pace of " << pace.size();
        EXPECT_GE(sounds.asked, pace.size()) << "the replay waited for the step the recording saw done";
    }
    engine::Platform::Install(&h.platform());
}

}  // namespace
