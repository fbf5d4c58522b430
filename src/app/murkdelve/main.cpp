// The game: parses the options, opens the window and runs the frame loop from the loader scene.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>

#include "app/murkdelve/InputScript.h"
#include "app/murkdelve/LaunchOptions.h"
#include "app/murkdelve/LocalServices.h"
#include "app/murkdelve/ScriptedPlatform.h"
#include "clients/story/StoryScript.h"
#include "engine/core/Random.h"
#include "engine/render/ArtCatalog.h"
#include "engine/runtime/Application.h"
#include "game/core/ContentTables.h"
#include "game/core/Settings.h"
#include "game/menu_scene/MenuHandler.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"

namespace {

// A bad developer option found after parsing: one line, exit code 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

app::InputScript load_input_script(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UsageError("cannot read the input script " + path);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    app::InputScript::Parsed parsed = app::InputScript::Parse(text);
    if (!parsed.ok()) throw UsageError(path + " " + parsed.error);
    return std::move(parsed.script);
}

int run(const app::LaunchOptions& options) {
    const bool screenshot = !options.screenshot.empty();
    // A screenshot is reproducible: no seed given means seed 0.
    engine::Random::Seed(options.seed.value_or(screenshot ? 0 : std::random_device{}()));
    engine::ArtCatalog::Load(MURKDELVE_CONTENT_DIR "/art");
    // A broken table or story stops the game here, with one message naming the file and the entry.
    game::ContentTables::Get();
    clients::StoryScript stories =
        clients::StoryScript::Load(MURKDELVE_CONTENT_DIR "/stories.json",
                                   {game::MenuHandler::kStoryToMapCall, game::MenuHandler::kStoryToGameCall});
    if (!options.scene.empty() && !scenes::IsSceneName(options.scene))
        throw UsageError("--scene: there is no scene named " + options.scene);
    std::optional<app::InputScript> script;
    if (!options.inputFile.empty()) script = load_input_script(options.inputFile);

    platform::SdlPlatform::Config config;
    config.windowWidth = options.windowWidth;
    config.windowHeight = options.windowHeight;
    config.fullscreen = options.fullscreen;
    config.windowIcon = "UI/AppIcon";
    if (screenshot) config.fixedFrameDelta = 1.f / 60.f;
    auto platform = std::make_unique<platform::SdlPlatform>(config);
    platform::SdlPlatform* sdl = platform.get();

    std::string dataDir = options.dataDir.empty() ? platform->DefaultDataPath() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (!std::filesystem::is_directory(dataDir))
        throw std::runtime_error("cannot use the data folder " + dataDir);
    engine::Application::SetPersistentDataPath(dataDir);

    // The clients of this machine, handed to the scenes; they outlive the engine's shutdown.
    app::LocalServices local(game::Settings::Get(), dataDir, std::move(stories), options.developer);
    scenes::RegisterScenes(local.services());

    std::unique_ptr<engine::Platform> backend = std::move(platform);
    if (script)
        backend = std::make_unique<app::ScriptedPlatform>(
            std::move(backend), std::move(*script),
            [sdl](engine::Vec2 canvas) { return sdl->viewport().CanvasToScreen(canvas); });
    engine::Application::Boot(std::move(backend), options.scene);
    if (!screenshot) {
        engine::Application::Run();
        engine::Application::Shutdown();
        return 0;
    }

    // The frame shown once `after` seconds of game time have passed (the first frame for 0).
    const long frames = std::max(1L, std::lround(std::ceil(options.after * 60.0 - 1e-6)));
    for (long i = 0; i < frames; ++i) {
        if (i == frames - 1) sdl->CaptureNextFrame(options.screenshot);
        if (!engine::Application::RunFrame()) break;
    }
    const bool saved = sdl->capturedOk();
    engine::Application::Shutdown();
    if (!saved) {
        std::cerr << "murkdelve: the screenshot " << options.screenshot << " was not written\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
