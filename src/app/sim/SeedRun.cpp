/*
 * Plays one seed from loading to the final SeedEnd record, on a platform without a screen. After
 * the setup a loop lets the bot look, the finger send its events, the engine run a frame and the
 * observer note what changed, until something gives a reason to stop. The visit under way is then
 * closed, the engine shut down and the saved profile read back. The returned status is 0 for a
 * normal end, 130 when interrupted and 1 for a stuck seed or a bad profile.
 */
#include "app/sim/SeedRun.h"

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/common/DataFolderLock.h"
#include "app/common/GameContent.h"
#include "app/common/LocalServices.h"
#include "app/sim/Bot.h"
#include "app/sim/CampaignObserver.h"
#include "app/sim/Finger.h"
#include "app/sim/Screen.h"
#include "app/sim/Watchdog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Application.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/SaveFile.h"
#include "game/core/Settings.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/Scenes.h"

namespace app::sim {

namespace {

// Game time is counted in frames, not read from a clock: 600 frames are 10 game seconds however
// fast they run.
constexpr double kFrameSeconds = 1.0 / 60.0;
// Log lines kept for a report of a stuck seed.
constexpr std::size_t kKeptLogLines = 4;

volatile sig_atomic_t gStop = 0;

// Sets only a flag, because very little else is allowed inside a signal handler; the loop in Play
// reads it after a frame.
void on_stop_signal(int) {
    gStop = 1;
}

// An interrupt or a termination request ends the seed after the frame under way, so that what
// it played so far is still written down.
void catch_stop_signals() {
    struct sigaction a {};
    a.sa_handler = on_stop_signal;
    sigemptyset(&a.sa_mask);
    sigaction(SIGINT, &a, nullptr);
    sigaction(SIGTERM, &a, nullptr);
}

}  // namespace

int SeedRun::Play() {
    catch_stop_signals();
    const auto wallStart = std::chrono::steady_clock::now();
    // The game's log lines would drown the records; the last few go into a stuck report.
    std::deque<std::string> log;
    engine::Log::SetSink([&log](const std::string& line) {
        log.push_back(line);
        if (log.size() > kKeptLogLines) log.pop_front();
    });
    engine::Random::Seed(options_.seed);
    app::GameContent content = app::GameContent::Load();
    std::error_code ec;
    // With an error code the call does not throw; the test below decides, so a folder that already
    // exists is fine.
    std::filesystem::create_directories(options_.dataDir, ec);
    if (!std::filesystem::is_directory(options_.dataDir))
        throw std::runtime_error("cannot use the data folder " + options_.dataDir);
    // The seed's folder is this run's alone while it plays.
    const app::DataFolderLock lock = app::DataFolderLock::Take(options_.dataDir);
    if (!lock.held()) throw std::runtime_error(lock.error());
    engine::Application::SetPersistentDataPath(options_.dataDir);

    app::LocalServices local(game::Settings::Get(), options_.dataDir, std::move(content.stories), false);
    scenes::RegisterScenes(local.services());
    auto backend = std::make_unique<platform::HeadlessPlatform>();
    // Nobody looks at the frames.
    backend->SetPresenting(false);
    // The finger keeps a reference to the backend, so it is made before the pointer is moved into
    // Boot. The move hands over ownership but leaves the object at its address.
    Finger finger(*backend);
    engine::Application::Boot(std::move(backend));

    Bot bot(options_.policy, options_.seed, finger, local.adverts());
    CampaignObserver observer(options_.seed, sink_);
    Watchdog watchdog;
    const double limit = options_.GameSecondsLimit();
    long long frames = 0;
    double now = 0;
    std::string reason;
    int status = 0;
    while (reason.empty()) {
        // The bot judges the screen the last frame left, and its gesture must be queued before
        // BeforeFrame sends what is due. The observer comes after the frame to see its outcome.
        bot.Think(now);
        finger.BeforeFrame();
        const bool running = engine::Application::RunFrame();
        ++frames;
        // Multiplied from the frame count, since adding a sixtieth each time would pile up
        // rounding errors.
        now = static_cast<double>(frames) * kFrameSeconds;
        observer.Observe(now, bot.chainsReleased());
        if (!running) {
            reason = "quit";
        } else if (gStop) {
            reason = "interrupted";
            // 128 plus 2, the number of SIGINT, as shells report it; SIGTERM gets the same status
            // here.
            status = 130;
        } else if (!watchdog.Check(now)) {
            reason = "stuck";
            status = 1;
            std::string text = "stuck: seed " + std::to_string(options_.seed) + " has stood still since " +
                               std::to_string(static_cast<long>(watchdog.stillSince())) +
                               " s of game time: " + Watchdog::WhereItStands() + "; the bot was " +
                               bot.doing();
            if (!log.empty()) text += "; last log line: " + log.back();
            sink_(SeedFault{options_.seed, text});
        } else if (now >= limit) {
            reason = "hours";
        } else if (options_.visits && observer.visitsDone() >= *options_.visits) {
            reason = "visits";
        } else if (options_.UntilCampaignDone() && Screen::SceneName() == scenes::kMenuScene &&
                   CampaignObserver::CampaignDone()) {
            reason = "campaign";
        }
    }
    // Finish and the battle count below both read the live profile, so they come before Shutdown.
    observer.Finish(now);
    const int battlesPlayed =
        game::PlayerPreferences::pp ? game::PlayerPreferences::pp->enemiesEncountered : -1;
    engine::Application::Shutdown();
    engine::SceneManager::ClearRegistry();
    // The sink refers to the local log, so it is removed before Play returns, yet after Shutdown,
    // whose lines still go there.
    engine::Log::SetSink(nullptr);
    // Every battle's end was saved: the file left behind reads back and counts them all.
    if (battlesPlayed > 0) {
        game::PlayerData saved;
        const game::SaveFile::Result read =
            game::SaveFile::Read((std::filesystem::path(options_.dataDir) / "bc.dat").string(), saved);
        std::string fault;
        if (!read.ok())
            fault = "the profile it left does not read back: " + read.message;
        else if (saved.enemiesEncountered != battlesPlayed)
            fault = "the profile it left counts " + std::to_string(saved.enemiesEncountered) +
                    " battles, not " + std::to_string(battlesPlayed);
        if (!fault.empty()) {
            sink_(SeedFault{options_.seed, "seed " + std::to_string(options_.seed) + ": " + fault});
            reason = "bad profile";
            status = 1;
        }
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    sink_(SeedEnd{options_.seed, reason, now, wall.count(), observer.visitsDone(), observer.battles()});
    return status;
}

}  // namespace app::sim
