// Plays the game's own scenes offscreen with every frame drawn twice: once from what changed since
// the frame before, as the game draws, and once whole into a second window. The two must be the
// same pixel for pixel, whatever moved, turned, faded, appeared or went.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/LocalServices.h"
#include "app/murkdelve/InputScript.h"
#include "app/murkdelve/ScriptedPlatform.h"
#include "clients/story/StoryScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ArtCatalog.h"
#include "engine/render/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/Enums.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/Settings.h"
#include "game/game_scene/GameUIManager.h"
#include "game/menu_scene/MenuHandler.h"
#include "game/rewards/RewardPanel.h"
#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "scenes/Scenes.h"
#include "support/TempDir.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The game's own backend, which also draws each frame whole into a hidden window of its own and
// compares the two pictures.
class TwoWays : public engine::Platform {
  public:
    struct Tally {
        int frames = 0;
        int differing = 0;
        std::string firstDifference;
        // What the compared frames exercised.
        int partial = 0, unchanged = 0, underlay = 0, turned = 0;
    };

    explicit TwoWays(std::unique_ptr<platform::SdlPlatform> game) : game_(std::move(game)) {
        window_ = SDL_CreateWindow("whole", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        whole_ = std::make_unique<platform::FrameRenderer>(window_, true);
        whole_->SetDrawWhole(true);
        whole_->texts().Open();
        // The same pictures as the game's: the icon set and the game's own.
        whole_->sprites().icons().Load(MURKDELVE_CONTENT_DIR
                                       "/node_modules/@iconify-json/game-icons/icons.json");
        whole_->sprites().icons().LoadOwn(MURKDELVE_CONTENT_DIR "/art/icons");
        viewport_.Resize(kWidth, kHeight);
    }
    ~TwoWays() override {
        whole_.reset();
        if (window_) SDL_DestroyWindow(window_);
    }

    platform::SdlPlatform& game() { return *game_; }
    const Tally& tally() const { return tally_; }

    void Present(const engine::DrawList& frame) override {
        game_->Present(frame);
        bool unused = false;
        int w = 0, h = 0;
        whole_->OutputSize(w, h);
        whole_->Present(frame, viewport_, "", unused);
        whole_->EndFrame();
        const platform::FrameRenderer::Stats& kept = game_->frames().lastFrame();
        ++tally_.frames;
        tally_.unchanged += kept.passes == 0;
        tally_.partial += kept.passes > 0 && kept.pixels < static_cast<long long>(kWidth) * kHeight;
        tally_.underlay += kept.underlay;
        tally_.turned += kept.turnedGroups > 0;
        if (!game_->frames().ReadPixels(keptPixels_) || !whole_->ReadPixels(wholePixels_)) {
            Differ("the pixels could not be read");
            return;
        }
        for (std::size_t i = 0; i < keptPixels_.size(); ++i)
            if (keptPixels_[i] != wholePixels_[i]) {
                std::ostringstream why;
                why << "pixel (" << i % kWidth << ", " << i / kWidth << ") is " << std::hex << keptPixels_[i]
                    << " drawn from the changes and " << wholePixels_[i] << " drawn whole";
                Differ(why.str());
                return;
            }
    }

    bool PollEvents(std::vector<engine::RawPointerEvent>& out) override { return game_->PollEvents(out); }
    float FrameDelta() override { return game_->FrameDelta(); }
    bool fixedFrames() const override { return game_->fixedFrames(); }
    int screenWidth() const override { return game_->screenWidth(); }
    int screenHeight() const override { return game_->screenHeight(); }
    engine::Vec2 ScreenToCanvas(engine::Vec2 screen) const override { return game_->ScreenToCanvas(screen); }
    bool SpriteExists(const std::string& path, int& width, int& height) override {
        return game_->SpriteExists(path, width, height);
    }
    void PrepareSprite(const std::string& path, engine::Vec2 canvasSize, bool preserveAspect,
                       engine::Color tint) override {
        game_->PrepareSprite(path, canvasSize, preserveAspect, tint);
        // The whole redraw gets the same pictures ready, so both draw from the same pictures.
        whole_->PrepareSprite(path, canvasSize, preserveAspect, tint, viewport_);
    }
    void PrepareHidden(const engine::DrawList& hidden) override { game_->PrepareHidden(hidden); }
    void AudioPlay(int sourceId, const engine::AudioClip* clip, float volume, bool loop) override {
        game_->AudioPlay(sourceId, clip, volume, loop);
    }
    void AudioStop(int sourceId) override { game_->AudioStop(sourceId); }
    void AudioSetVolume(int sourceId, float volume) override { game_->AudioSetVolume(sourceId, volume); }
    bool AudioIsPlaying(int sourceId) const override { return game_->AudioIsPlaying(sourceId); }
    std::string DefaultDataPath() override { return game_->DefaultDataPath(); }
    bool OpenURL(const std::string&) override { return false; }

  private:
    void Differ(const std::string& why) {
        if (tally_.differing++ == 0)
            tally_.firstDifference = "frame " + std::to_string(tally_.frames) + ": " + why;
    }

    std::unique_ptr<platform::SdlPlatform> game_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<platform::FrameRenderer> whole_;
    platform::CanvasViewport viewport_;
    std::vector<std::uint32_t> keptPixels_, wholePixels_;
    Tally tally_;
};

// A finger on the game running on the two-ways backend: taps on objects of the active scene, and
// time passing frame by frame.
class Finger {
  public:
    explicit Finger(platform::SdlPlatform& game) : game_(game) {}
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Application::RunFrame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60)); }
    engine::GameObject* Find(const std::string& path) const {
        return engine::SceneManager::activeScene() ? engine::SceneManager::activeScene()->Find(path)
                                                   : nullptr;
    }
    // Frames until the object at `path` is there and active after a frame; false after `seconds`.
    bool Until(const std::string& path, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine::Application::RunFrame();
            if (engine::GameObject* o = Find(path); o && o->activeInHierarchy()) return true;
        }
        return false;
    }
    // A press and release on the middle of a UI object, through the window's event queue.
    void Tap(const std::string& path) {
        engine::GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        engine::RectTransform* rt = o->rectTransform();
        const engine::Vec2 s = rt->size();
        const engine::Vec2 at = game_.viewport().CanvasToScreen(
            rt->TransformPoint({(0.5f - rt->pivot.x) * s.x, (0.5f - rt->pivot.y) * s.y}));
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(std::lround(at.x));
            e.button.y = static_cast<Sint32>(std::lround(at.y));
            SDL_PushEvent(&e);
            Frames(3);
        }
    }

  private:
    platform::SdlPlatform& game_;
};

struct Playthrough {
    const char* name;
    const char* scene;  // empty: the loader, then the menu
    const char* script;
    double seconds;
    // Played after the script's seconds, by finger.
    std::function<void(Finger&)> play;
    // What the frames must have exercised, so the comparison covers it: frames redrawn in part,
    // and the board's turn (drawn as one picture over the kept underlay).
    bool parts;
    bool turns;
};

// The engine-wide state a playthrough leaves behind goes with it, whatever way it ends; made
// after the services, so that the scenes go before them.
struct Clean {
    ~Clean() {
        engine::Application::Shutdown();
        engine::SceneManager::ClearRegistry();
        Reset();
    }
    static void Reset() {
        engine::Random::ClearScript();
        engine::Resources::ClearCache();
        engine::ArtCatalog::Clear();
    }
};

// Whether a panel of the Game scene shows.
bool shows(Finger& f, const std::string& path) {
    engine::GameObject* o = f.Find(path);
    return o && o->GetComponent<engine::CanvasGroup>() && o->GetComponent<engine::CanvasGroup>()->alpha == 1;
}

class KeptFrames : public testing::TestWithParam<Playthrough> {};

TEST_P(KeptFrames, MatchFramesDrawnWhole) {
    const Playthrough& p = GetParam();
    Clean::Reset();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const testsupport::TempDir data("kept-frames");
    engine::Random::Seed(5);
    engine::ArtCatalog::Load(MURKDELVE_CONTENT_DIR "/art");
    engine::Application::SetPersistentDataPath(data.string());
    // The game's own stories, so that a playthrough can have one told.
    app::LocalServices local(game::Settings::Get(), data.string(),
                             clients::StoryScript::Load(
                                 MURKDELVE_CONTENT_DIR "/stories.json",
                                 {game::MenuHandler::kStoryToMapCall, game::MenuHandler::kStoryToGameCall}));
    scenes::RegisterScenes(local.services());
    const Clean clean;

    platform::SdlPlatform::Config config;
    config.windowWidth = kWidth;
    config.windowHeight = kHeight;
    config.fixedFrameDelta = 1.f / 60.f;
    auto both = std::make_unique<TwoWays>(std::make_unique<platform::SdlPlatform>(config));
    TwoWays* twoWays = both.get();
    app::InputScript::Parsed parsed = app::InputScript::Parse(p.script);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    platform::SdlPlatform& game = twoWays->game();
    engine::Application::Boot(
        std::make_unique<app::ScriptedPlatform>(
            std::move(both), std::move(parsed.script),
            [&game](engine::Vec2 canvas) { return game.viewport().CanvasToScreen(canvas); }),
        p.scene);
    for (int i = 0; i < static_cast<int>(p.seconds * 60); ++i) engine::Application::RunFrame();
    if (p.play) {
        Finger finger(game);
        p.play(finger);
    }
    const TwoWays::Tally tally = twoWays->tally();

    EXPECT_EQ(tally.differing, 0) << tally.firstDifference;
    EXPECT_GT(tally.unchanged, 0);
    if (p.parts) {
        EXPECT_GT(tally.partial, 0);
    }
    if (p.turns) {
        EXPECT_GT(tally.turned, 0);
        EXPECT_GT(tally.underlay, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, KeptFrames,
    testing::Values(
        // Past the title card and into the first room; then chains dragged down two columns and
        // along a row, a swipe each way (the board turns while tiles fall), the tiles refilled.
        Playthrough{
            "Battle", "Game",
            "2.0 press 540 1810\n2.1 release\n6.0 press 540 1730\n6.1 release\n"
            "9.3 press 540 744\n9.4 move 540 920\n9.5 move 540 1096\n9.7 release\n"
            "12.0 press 364 744\n12.1 move 364 920\n12.2 move 364 1096\n12.3 move 364 1272\n"
            "12.5 release\n14.0 press 200 1500\n14.2 move 900 1500\n14.4 release\n"
            "17.0 press 716 744\n17.1 move 716 920\n17.3 release\n"
            "18.0 press 900 1500\n18.2 move 200 1500\n18.4 release\n19.5 press 540 1272\n19.7 release\n",
            21, nullptr, true, true},
        // The loader, then the menu coming up.
        Playthrough{"Start", "", "", 3, nullptr, false, false},
        // Into the first room with a chest in it: opened, its reward revealed in turning beams.
        Playthrough{
            "Chest", "Game", "", 0,
            [](Finger& f) {
                ASSERT_TRUE(f.Until("OverlayCanvas/LocationPanel/SetOff", 4));
                f.Tap("OverlayCanvas/LocationPanel/SetOff");
                ASSERT_TRUE(f.Until("OverlayCanvas/DungeonPanel/Enter", 6));
                // The room's chest, and a spell none of which is in stock as its reward.
                game::PlayerPreferences::pp->actions = {0, 0, 0, 0};
                engine::Random::ScriptInts({95, 50, 0});
                f.Tap("OverlayCanvas/DungeonPanel/Enter");
                f.Seconds(1);
                ASSERT_TRUE(shows(f, "OverlayCanvas/RewardPanel"));
                f.Tap("OverlayCanvas/RewardPanel/Chest");
                EXPECT_TRUE(
                    f.Find("OverlayCanvas/RewardPanel")->GetComponent<game::RewardPanel>()->chestOpen);
                f.Seconds(4);
                EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0);
            },
            true, false},
        // A battle won that raises the level: the result, then the level-up's spears and flag.
        Playthrough{"LevelUp", "Game", "", 0,
                    [](Finger& f) {
                        game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
                        pp.level = 1;
                        pp.xp = 990;  // the win raises the level
                        pp.enemiesSlain = 2;
                        ASSERT_TRUE(f.Until("OverlayCanvas/LocationPanel/SetOff", 4));
                        f.Tap("OverlayCanvas/LocationPanel/SetOff");
                        ASSERT_TRUE(f.Until("OverlayCanvas/DungeonPanel/Enter", 6));
                        engine::Random::ScriptInts({10});  // a battle, no chest
                        f.Tap("OverlayCanvas/DungeonPanel/Enter");
                        f.Seconds(3.5f);
                        game::GameUIManager::Instance->SomeoneWon(game::E_PlayerType::Player, 5, 4, 2, 120);
                        f.Seconds(2);
                        f.Tap("OverlayCanvas/WinLooseHandler/Continue");
                        f.Seconds(1);
                        ASSERT_TRUE(shows(f, "OverlayCanvas/LevelUpPanel"));
                        f.Seconds(5);
                    },
                    true, false},
        // The menu's map with every location open, its markers popping in.
        Playthrough{"Map", "Menu", "", 1,
                    [](Finger& f) {
                        game::PlayerPreferences::pp->prologShown = true;
                        auto* menu = f.Find("MenuHandler")->GetComponent<game::MenuHandler>();
                        menu->UnlockAllLocations();
                        menu->SwitchFromMenuToMap();
                        f.Seconds(3);
                    },
                    true, false},
        // Play on a fresh profile tells the prologue: its text growing, a tap finishing the page, the
        // next tap turning it.
        Playthrough{"Story", "Menu",
                    "1.0 press 540 1080\n1.1 release\n5.0 press 540 1350\n5.1 release\n"
                    "6.0 press 540 1350\n6.1 release\n",
                    8, [](Finger& f) { EXPECT_TRUE(shows(f, "Canvas/Story")); }, true, false},
        // The quests list fading in over the menu, then dragged up twice: its entries scroll under
        // the sheet's mask.
        Playthrough{"Quests", "Menu",
                    "1.0 press 540 1248\n1.1 release\n3.0 press 540 1400\n3.1 move 540 1100\n"
                    "3.2 move 540 800\n3.3 release\n5.0 press 540 1500\n5.1 move 540 1200\n"
                    "5.2 move 540 900\n5.3 release\n",
                    8,
                    [](Finger& f) {
                        ASSERT_TRUE(shows(f, "Canvas/Quests"));
                        engine::GameObject* viewport = f.Find("Canvas/Quests/Sheet/Rim/Fill/Viewport");
                        ASSERT_NE(viewport, nullptr);
                        const engine::ScrollRect* list = viewport->GetComponent<engine::ScrollRect>();
                        ASSERT_NE(list, nullptr);
                        EXPECT_LT(list->normalizedPosition().y, 0.99f);  // a long list: 1 at its top end
                    },
                    true, false},
        // Past the title card; on the room card Leave, and yes: out of the place to the menu's map.
        Playthrough{"Leave", "Game",
                    "2.0 press 540 1810\n2.1 release\n4.0 press 98 100\n4.1 release\n"
                    "5.0 press 348 1140\n5.1 release\n",
                    9,
                    [](Finger& f) {
                        ASSERT_NE(engine::SceneManager::activeScene(), nullptr);
                        EXPECT_EQ(engine::SceneManager::activeScene()->name(), "Menu");
                        f.Seconds(1);
                    },
                    true, false}),
    [](const testing::TestParamInfo<Playthrough>& info) { return std::string(info.param.name); });

}  // namespace
