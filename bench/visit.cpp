// A whole visit as a player makes it, replayed from a recording made with the game's own --record
// (bench/visit.replay, from the input script bench/visit.input.txt: the menu, the prologue, the map,
// the town's story and title card, four rooms: a battle won with chains and a turn that raises the
// level, a chest, a second battle won, a fourth room left by its Leave; back to the map and the
// menu, the quests list opened and scrolled) on the software renderer at 1080 x 1920 offscreen. Each frame is
// timed whole (the game's update and its draw) and put with the screen it showed: the active scene and the
// topmost panel shown on its canvases. The empty frame (a whole frame with nothing on it) is measured in the
// same run, before and after the visit; every figure is a ratio to it. Prints p50 / p90 / p99 / max per
// screen, then `visit: p50 A x, p90 B x, p99 C x, max D x the empty frame`. `bench_visit FILE` replays
// another recording.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FrameTiming.h"
#include "app/common/GameContent.h"
#include "app/common/LocalServices.h"
#include "app/murkdelve/Replay.h"
#include "app/murkdelve/ReplayPlatform.h"
#include "engine/core/FileWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlainFile.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Settings.h"
#include "game/services/SoundBook.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"
#include "support/TempDir.h"

namespace {

// Whether an object shows: switched on, and not faded out to nothing by its group.
bool shown(const engine::GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    const engine::CanvasGroup* g = o.GetComponent<engine::CanvasGroup>();
    return !g || g->alpha > 0;
}

// What the frame showed: the active scene, and the last (topmost) panel shown under the scene's
// canvases that has a group of its own (the panels fade through their groups).
std::string screen_of_frame() {
    const engine::Scene* scene = engine::SceneManager::activeScene();
    if (!scene) return "(none)";
    std::string top;
    for (const auto& root : scene->roots()) {
        if (!shown(*root)) continue;
        for (int i = 0; i < root->childCount(); ++i) {
            const engine::GameObject* panel = root->child(i);
            if (panel->GetComponent<engine::CanvasGroup>() && shown(*panel)) top = panel->name();
        }
    }
    return top.empty() ? scene->name() : scene->name() + "/" + top;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(std::ceil(p * v.size())) - 1);
    return v[i];
}

struct Figures {
    double p50, p90, p99, max;
};

Figures figures(const std::vector<double>& ms, double empty) {
    return {percentile(ms, 0.5) / empty, percentile(ms, 0.9) / empty, percentile(ms, 0.99) / empty,
            *std::max_element(ms.begin(), ms.end()) / empty};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string file = argc > 1 ? argv[1] : MURKDELVE_BENCH_DIR "/visit.replay";
    engine::PlainFile text = engine::PlainFile::Read(file, std::size_t{64} << 20);
    if (!text.ok()) {
        std::fprintf(stderr, "bench_visit: cannot read %s: it %s\n", file.c_str(), text.problem.c_str());
        return 2;
    }
    app::Replay::Parsed parsed = app::Replay::Parse(text.bytes);
    if (!parsed.ok()) {
        std::fprintf(stderr, "bench_visit: %s %s\n", file.c_str(), parsed.error.c_str());
        return 2;
    }
    const std::size_t frameCount = parsed.replay.frames.size();

    // As the game starts a replay: its sounds made on helper threads, its seed, and a data folder
    // of its own holding the files it was recorded on.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    game::SoundBook::StartBuilding();
    engine::Random::Seed(parsed.replay.seed);
    app::GameContent loaded = app::GameContent::Load();
    const testsupport::TempDir data("bench-visit");
    if (const std::string error = app::Replay::WriteStartFiles(data.string(), parsed.replay.files);
        !error.empty()) {
        std::fprintf(stderr, "bench_visit: %s\n", error.c_str());
        return 2;
    }
    const std::string scene = parsed.replay.scene;
    const bool developer = parsed.replay.developer;

    platform::SdlPlatform::Config config;
    config.windowWidth = 1080;
    config.windowHeight = 1920;
    config.throttle = false;
    auto owned = std::make_unique<platform::SdlPlatform>(config);
    platform::SdlPlatform* sdl = owned.get();
    if (!sdl->softwareRenderer()) std::printf("note: not the software renderer\n");
    engine::Application::SetPersistentDataPath(data.string());
    app::LocalServices local(game::Settings::Get(), data.string(), std::move(loaded.stories), developer);
    scenes::RegisterScenes(local.services());

    // The floor, before the game draws anything.
    const double emptyBefore = bench::empty_frame_ms(*sdl, 120);

    // Saves go to disk on the writer thread as in the game (BENCH_SAVES_AT_ONCE=1: on the frame).
    std::optional<engine::FileWriter::Running> writes;
    if (const char* once = std::getenv("BENCH_SAVES_AT_ONCE"); !once || std::string(once) != "1")
        writes.emplace();

    auto player = std::make_unique<app::ReplayPlatform>(std::move(owned), std::move(parsed.replay));
    app::ReplayPlatform* replay = player.get();
    engine::Application::Boot(std::move(player), scene);

    std::vector<double> all;
    std::map<std::string, std::vector<double>> byScreen;
    std::vector<std::string> order;  // the screens as the visit first showed them
    double workMs = 0;
    while (!replay->finished()) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool open = engine::Application::RunFrame();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        const std::string screen = screen_of_frame();
        if (!byScreen.count(screen)) order.push_back(screen);
        byScreen[screen].push_back(ms);
        all.push_back(ms);
        workMs += ms;
        if (const char* slow = std::getenv("BENCH_SLOW"); slow && ms > std::atof(slow))
            std::printf("slow frame %zu (%.2f s): %.2f ms %s\n", all.size() - 1,
                        replay->replay().SecondsOf(replay->played()), ms, screen.c_str());
        if (!open) break;
    }
    const std::size_t played = replay->played();
    const double seconds = replay->replay().SecondsOf(played);

    // The floor again, with the visit's pictures and sounds in memory; the two halves together.
    std::vector<double> empty = bench::time_frames(120, [&] { bench::whole_frame(*sdl, {}); });
    const double emptyAfter = bench::median_ms(empty);
    const double emptyMs = (emptyBefore + emptyAfter) / 2;
    engine::Application::Shutdown();

    if (all.empty()) {
        std::fprintf(stderr, "bench_visit: %s has no frames\n", file.c_str());
        return 2;
    }
    std::printf(
        "empty frame %.3f ms (%.3f before, %.3f after); %zu of %zu frames, %.1f s of play, "
        "%.2f s of work\n",
        emptyMs, emptyBefore, emptyAfter, played, frameCount, seconds, workMs / 1000);
    std::printf("%-34s %6s %7s %7s %7s %7s\n", "screen", "frames", "p50", "p90", "p99", "max");
    for (const std::string& s : order) {
        const Figures f = figures(byScreen[s], emptyMs);
        std::printf("%-34s %6zu %6.2fx %6.2fx %6.2fx %6.2fx\n", s.c_str(), byScreen[s].size(), f.p50, f.p90,
                    f.p99, f.max);
    }
    const Figures f = figures(all, emptyMs);
    std::printf("visit: p50 %.2f x, p90 %.2f x, p99 %.2f x, max %.2f x the empty frame\n", f.p50, f.p90,
                f.p99, f.max);
    return played == frameCount ? 0 : 1;
}
