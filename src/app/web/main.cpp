// The game in a browser: the same scenes and backend as the desktop game, started from the page.
// The page's frames drive the loop (one game frame per animation frame), there are no helper
// threads, and the data folder is the browser's persistent storage, mounted and read by the page
// before this starts.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <random>

#include "app/common/ContentFolder.h"
#include "app/common/GameContent.h"
#include "app/common/LocalServices.h"
#include "app/web/BrowserSaveTransfer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/runtime/Application.h"
#include "game/battle/HealthBarManager.h"
#include "game/core/Settings.h"
#include "game/services/SoundBook.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"

// The page's side (web/library.js): the game has started.
extern "C" void murkdelve_started();

namespace {

// Where the page mounts the browser's storage; every save goes there.
constexpr const char* kDataFolder = "/save";

// What lives as long as the page: the loop returns to the browser after every frame.
struct Game {
    app::GameContent content;
    std::unique_ptr<app::LocalServices> local;
    std::unique_ptr<app::BrowserSaveTransfer> transfer;
    std::string lastScene;
    const game::HealthBarManager* creature = nullptr;  // the creature's health bar in this scene
    int creatureHealth = -1;
    long frames = 0;
};
Game* running = nullptr;

const game::HealthBarManager* find_creature(const engine::GameObject& object) {
    if (auto* bar = object.GetComponent<game::HealthBarManager>())
        if (bar->healthbarType == game::E_PlayerType::Enemy) return bar;
    for (int i = 0; i < object.childCount(); ++i)
        if (const game::HealthBarManager* bar = find_creature(*object.child(i))) return bar;
    return nullptr;
}

// The page (and its tests) learn how the creature fares from one line each time its health moves.
void report_creature(const engine::Scene& scene) {
    if (!running->creature && running->frames % 30 == 0)
        for (const auto& root : scene.roots())
            if ((running->creature = find_creature(*root))) break;
    if (!running->creature) return;
    const int health = running->creature->curHealth;
    if (health == running->creatureHealth) return;
    running->creatureHealth = health;
    std::printf("creature health: %d/%d\n", health, running->creature->maxHealth);
    std::fflush(stdout);
}

// Tells the page the game could not start, with the reason.
EM_JS(void, game_failed, (const char* message), {
    if (Module.onGameFailed) Module.onGameFailed(UTF8ToString(message));
});

void frame() {
    if (!engine::Application::RunFrame()) {
        emscripten_cancel_main_loop();
        engine::Application::Shutdown();
        EM_ASM(if (Module.onGameEnded) Module.onGameEnded(););
        return;
    }
    // The page (and its tests) learn which scene shows from one line when it changes.
    const engine::Scene* scene = engine::SceneManager::activeScene();
    const std::string name = scene ? scene->name() : std::string();
    if (name != running->lastScene) {
        running->lastScene = name;
        running->creature = nullptr;
        running->transfer->SceneChanged();
        running->creatureHealth = -1;
        std::printf("scene: %s\n", name.c_str());
        std::fflush(stdout);
    }
    if (scene && name == scenes::kGameScene) report_creature(*scene);
    // The game's clock, for the page (a hidden tab's clock stands still).
    EM_ASM({ Module['gameTime'] = $0; }, engine::Time::time());
    running->transfer->TakePicked();
    ++running->frames;
}

}  // namespace

int main() {
    try {
        // The sounds are made on this thread, a few per frame while the loader runs.
        game::SoundBook::StartBuilding(false);
        engine::Random::Seed(std::random_device{}());
        running = new Game;
        running->content = app::GameContent::Load();
        const std::string& content = running->content.folder;

        // The window is the page's canvas at the size the page gave it, in CSS pixels.
        double cssWidth = 0, cssHeight = 0;
        emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
        platform::SdlPlatform::Config config;
        config.windowWidth = std::max(1, static_cast<int>(std::lround(cssWidth)));
        config.windowHeight = std::max(1, static_cast<int>(std::lround(cssHeight)));
        // The browser paces the frames; a sleep here would only hold the page.
        config.throttle = false;
        config.iconsPath = app::ContentFolder::GatheredIconsFile(content);
        config.ownIconsDir = app::ContentFolder::OwnIconsFolder(content);
        // The icons read for the content check go on to the backend, which lets them go once taken.
        config.iconsReadFrom = running->content.gatheredIconsFile;
        config.iconsRead = std::move(running->content.gatheredIcons);
        auto platform = std::make_unique<platform::SdlPlatform>(std::move(config));

        engine::Application::SetPersistentDataPath(kDataFolder);
        running->local = std::make_unique<app::LocalServices>(game::Settings::Get(), kDataFolder,
                                                              std::move(running->content.stories), false);
        running->transfer = std::make_unique<app::BrowserSaveTransfer>(kDataFolder);
        scenes::Services services = running->local->services();
        services.saveTransfer = running->transfer.get();
        scenes::RegisterScenes(services);
        engine::Application::Boot(std::move(platform));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "murkdelve: %s\n", e.what());
        game_failed(e.what());
        return 1;
    }
    // The page's animation frames drive the loop; main returns and the game lives on.
    murkdelve_started();
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
