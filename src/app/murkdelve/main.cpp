// The game: parses the options, opens the window and runs the frame loop from the loader scene.
#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>

#include "app/common/ContentFolder.h"
#include "app/common/DataFolderLock.h"
#include "app/common/GameContent.h"
#include "app/common/LocalServices.h"
#include "app/common/TemporaryFolder.h"
#include "app/murkdelve/InputScript.h"
#include "app/murkdelve/LaunchOptions.h"
#include "app/murkdelve/RecordingPlatform.h"
#include "app/murkdelve/Replay.h"
#include "app/murkdelve/ReplayPlatform.h"
#include "app/murkdelve/ScriptedPlatform.h"
#include "engine/core/FileWriter.h"
#include "engine/core/PlainFile.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Application.h"
#include "game/core/Settings.h"
#include "game/services/SoundBook.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"

#ifndef MURKDELVE_VERSION
#define MURKDELVE_VERSION "0.0.0"
#endif

namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;
// Taken while the program starts, before main: the launch as the player sees it.
const Clock::time_point kLaunched = Clock::now();

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Runs frames until the first one that shows the menu, then reports the start's times on one line.
int time_start() {
    const double beforeFirst = ms_since(kLaunched);
    double longest = 0, firstFrame = 0;
    int frames = 0;
    bool open = true;
    std::string each;
    while (open) {
        const Clock::time_point t = Clock::now();
        open = engine::Application::RunFrame();
        const double ms = ms_since(t);
        if (frames++ == 0) firstFrame = ms;
        longest = std::max(longest, ms);
        char one[16];
        std::snprintf(one, sizeof one, " %.1f", ms);
        each += one;
        const engine::Scene* scene = engine::SceneManager::activeScene();
        if (scene && scene->name() == scenes::kMenuScene) break;
    }
    std::printf(
        "start: menu frame after %.1f ms, window and loader after %.1f ms, first frame %.1f ms, "
        "longest frame %.1f ms, %d frames (ms:%s)\n",
        ms_since(kLaunched), beforeFirst, firstFrame, longest, frames, each.c_str());
    std::fflush(stdout);
    engine::Application::Shutdown();
    return open ? 0 : 1;
}

// A bad developer option found after parsing: one line, exit code 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An input script or a replay is text of a few megabytes at most; a larger file is no such thing
// and would only fill the memory.
constexpr std::size_t kMaxInputFileSize = std::size_t{64} << 20;

std::string read_file(const std::string& path, const std::string& what) {
    engine::PlainFile f = engine::PlainFile::Read(path, kMaxInputFileSize);
    if (!f.ok()) throw UsageError("cannot read the " + what + " " + path + ": it " + f.problem);
    return std::move(f.bytes);
}

// The files of the data folder a game keeps: an output file must never be one of them.
std::vector<std::string> kept_file_names() {
    std::vector<std::string> names = app::Replay::StartFileNames();
    names.push_back(app::DataFolderLock::kFileName);
    return names;
}

// Refuses an output path that is one of the data folder's files, however it is spelled: through
// links, "..", or as a second name (hard link) of the same file.
void refuse_output_over_kept_file(const char* option, const std::string& output, const std::string& dataDir) {
    if (output.empty()) return;
    std::error_code ec;
    const fs::path out = fs::weakly_canonical(fs::absolute(output, ec), ec);
    for (const std::string& name : kept_file_names()) {
        const fs::path kept = fs::path(dataDir) / name;
        std::error_code kc;
        const fs::path keptReal = fs::weakly_canonical(fs::absolute(kept, kc), kc);
        std::error_code same;
        if ((!ec && !kc && out == keptReal) || fs::equivalent(output, kept, same))
            throw UsageError(std::string(option) + ": " + output + " is the data folder's " + name +
                             "; write to another file");
    }
}

app::InputScript load_input_script(const std::string& path) {
    app::InputScript::Parsed parsed = app::InputScript::Parse(read_file(path, "input script"));
    if (!parsed.ok()) throw UsageError(path + " " + parsed.error);
    return std::move(parsed.script);
}

app::Replay load_replay(const std::string& path) {
    app::Replay::Parsed parsed = app::Replay::Parse(read_file(path, "replay"));
    if (!parsed.ok()) throw UsageError(path + " " + parsed.error);
    const app::Replay& r = parsed.replay;
    if (r.version != MURKDELVE_VERSION)
        std::cerr << "murkdelve: " << path << " was recorded by version " << r.version << ", this is "
                  << MURKDELVE_VERSION << "; it may play differently\n";
    if (!r.ended)
        std::cerr << "murkdelve: " << path << " stops without its end line (the game did not end); its "
                  << r.frames.size() << " frames are played\n";
    return std::move(parsed.replay);
}

// A fresh folder of this run's own under the temporary folder, removed when the object goes.
struct TemporaryFolder {
    const std::string path;
    TemporaryFolder() : path(app::MakeTemporaryFolder("murkdelve-replay")) {}
    ~TemporaryFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The video driver asked for draws into memory, not onto a display.
bool offscreen_driver() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
}

// Shuts the engine down when the run ends in any way, while what its scenes and backend use (the
// local services, the replay being written) is still there.
struct EngineRun {
    ~EngineRun() {
        if (engine::Application::isRunning()) engine::Application::Shutdown();
    }
};

// How many frames a replay plays: all of them, or those that reach `after` seconds of game time.
std::size_t replay_frames(const app::Replay& replay, std::optional<double> after) {
    if (!after) return replay.frames.size();
    double t = 0;
    std::size_t n = 0;
    while (n < replay.frames.size() && (n == 0 || t < *after - 1e-6)) t += replay.frames[n++].delta;
    return n;
}

int run(const app::LaunchOptions& options) {
    // The sounds are made on helper threads while the window opens and the loader runs.
    game::SoundBook::StartBuilding();
    const bool screenshot = !options.screenshot.empty();
    std::optional<app::Replay> replay;
    if (!options.replayFile.empty()) replay = load_replay(options.replayFile);

    // A screenshot is reproducible: no seed given means seed 0.
    const std::uint64_t seed =
        replay ? replay->seed : options.seed.value_or(screenshot ? 0 : std::random_device{}());
    const std::string scene = replay ? replay->scene : options.scene;
    const bool developer = replay ? replay->developer : options.developer;
    engine::Random::Seed(seed);

    // A broken table or story stops the game here, with one message naming the file and the entry.
    app::GameContent loaded = app::GameContent::Load();
    const std::string& content = loaded.folder;
    if (!scene.empty() && !scenes::IsSceneName(scene))
        throw UsageError("--scene: there is no scene named " + scene);
    std::optional<app::InputScript> script;
    if (!options.inputFile.empty()) script = load_input_script(options.inputFile);
    // A replay's data folder starts with the files it was recorded on, in a folder of its own.
    std::optional<TemporaryFolder> replayFolder;
    std::string dataDir = options.dataDir;
    if (replay && dataDir.empty()) dataDir = replayFolder.emplace().path;

    platform::SdlPlatform::Config config;
    config.windowWidth = replay && !options.windowSet ? replay->windowWidth : options.windowWidth;
    config.windowHeight = replay && !options.windowSet ? replay->windowHeight : options.windowHeight;
    config.fullscreen = options.fullscreen;
    config.windowIcon = "UI/AppIcon";
    // Installed: the icons gathered at build time, shipped beside the content; a build reads its own.
    config.iconsPath = app::ContentFolder::GatheredIconsFile(content);
    config.iconsReadFrom = loaded.gatheredIconsFile;
    config.ownIconsDir = app::ContentFolder::OwnIconsFolder(content);
    // Screenshots run on game time alone; a replay brings its own frame times and keeps the
    // recorded pace only where someone watches it.
    if (screenshot) config.fixedFrameDelta = 1.f / 60.f;
    if (replay && offscreen_driver()) config.throttle = false;

    // Takes the data folder for this run before the window opens: one game per folder, held until
    // the run ends, and only its holder touches the files in it (a start clears the temporary files
    // a killed save left, which another game may be writing). Then the output files, which must
    // not be the folder's own, are opened once the start files are read.
    // A replay that could not be written is known before anything is touched.
    if (!options.recordFile.empty()) {
        std::error_code ec;
        if (!fs::is_directory(fs::absolute(options.recordFile, ec).parent_path(), ec))
            throw UsageError("cannot write the replay " + options.recordFile + ": no such folder");
    }
    if (dataDir.empty()) dataDir = platform::SdlPlatform::PreferenceFolder();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir)) throw std::runtime_error("cannot use the data folder " + dataDir);
    const app::DataFolderLock lock = app::DataFolderLock::Take(dataDir);
    if (!lock.held()) throw std::runtime_error(lock.error());
    // The saves go to disk on a thread of their own, so no frame waits for the disk. However the
    // run ends, every save asked for is on disk before the folder is let go.
    const engine::FileWriter::Running writes;
    refuse_output_over_kept_file("--record", options.recordFile, dataDir);
    refuse_output_over_kept_file("--screenshot", options.screenshot, dataDir);
    if (replay) {
        if (const std::string error = app::Replay::WriteStartFiles(dataDir, replay->files); !error.empty())
            throw UsageError("--replay: " + error);
    }
    std::ofstream recording;
    app::Replay header;
    if (!options.recordFile.empty()) {
        header.version = MURKDELVE_VERSION;
        header.seed = seed;
        header.scene = scene;
        header.developer = developer;
        header.windowWidth = config.windowWidth;
        header.windowHeight = config.windowHeight;
        header.files = app::Replay::ReadStartFiles(dataDir);
        recording.open(options.recordFile, std::ios::binary | std::ios::trunc);
        if (!recording) throw UsageError("cannot write the replay " + options.recordFile);
    }

    // The icons read for the content check go on to the backend, which lets them go once taken.
    config.iconsRead = std::move(loaded.gatheredIcons);
    auto platform = std::make_unique<platform::SdlPlatform>(std::move(config));
    platform::SdlPlatform* sdl = platform.get();
    engine::Application::SetPersistentDataPath(dataDir);

    // The clients of this machine, handed to the scenes; they outlive the engine's shutdown.
    app::LocalServices local(game::Settings::Get(), dataDir, std::move(loaded.stories), developer);
    scenes::RegisterScenes(local.services());

    std::unique_ptr<engine::Platform> backend = std::move(platform);
    if (script)
        backend = std::make_unique<app::ScriptedPlatform>(
            std::move(backend), std::move(*script),
            [sdl](engine::Vec2 canvas) { return sdl->viewport().CanvasToScreen(canvas); });
    app::ReplayPlatform* player = nullptr;
    if (replay) {
        auto p = std::make_unique<app::ReplayPlatform>(std::move(backend), std::move(*replay));
        player = p.get();
        backend = std::move(p);
    }
    if (recording.is_open())
        backend = std::make_unique<app::RecordingPlatform>(std::move(backend), std::move(header), recording);
    const EngineRun engineRun;
    engine::Application::Boot(std::move(backend), scene);
    if (options.timeStart) return time_start();

    // The frame shown once `after` seconds of game time have passed (the first frame for 0).
    long frames = -1;  // until the window closes
    if (player) {
        frames = static_cast<long>(replay_frames(
            player->replay(), screenshot && options.after > 0 ? std::optional(options.after) : std::nullopt));
    } else if (screenshot) {
        frames = std::max(1L, std::lround(std::ceil(options.after * 60.0 - 1e-6)));
    }
    for (long i = 0; frames < 0 || i < frames; ++i) {
        if (screenshot && i == frames - 1) sdl->CaptureNextFrame(options.screenshot);
        if (!engine::Application::RunFrame()) break;
    }
    const bool saved = !screenshot || sdl->capturedOk();
    const std::size_t played = player ? player->played() : 0;
    const std::size_t recorded = player ? player->replay().frames.size() : 0;
    engine::Application::Shutdown();

    if (recording.is_open() && !recording.flush()) {
        std::cerr << "murkdelve: the replay " << options.recordFile << " could not be written whole\n";
        return 1;
    }
    if (replay && played < recorded && !screenshot)
        std::cerr << "murkdelve: the replay was stopped after " << played << " of its " << recorded
                  << " frames\n";
    if (!saved) {
        std::cerr << "murkdelve: the screenshot " << options.screenshot << " was not written\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // The helper threads (sounds, pictures) would each get a heap of their own that keeps what
    // they freed: two heaps keep the process lean at no cost to speed here. Pictures and sounds
    // are large blocks: mapped on their own, they go back to the system when freed.
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    const app::ParsedOptions parsed =
        app::ParseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::cerr << "murkdelve: " << parsed.error << " (try --help)\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::LaunchHelp();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << app::VersionLine() << "\n";
        return 0;
    }
    try {
        return run(parsed.options);
    } catch (const UsageError& e) {
        std::cerr << "murkdelve: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "murkdelve: " << e.what() << "\n";
        return 1;
    }
}
