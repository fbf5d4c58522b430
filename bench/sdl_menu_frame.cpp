// The software renderer's cost of the Menu scene's three busiest frames at 1080 x 1920 offscreen
// (the main menu, the world map with every location out, a story page), against an empty frame:
// each as it runs (redrawn where it changes) and drawn whole.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "FrameTiming.h"
#include "LocalGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawOrder.h"
#include "engine/runtime/Application.h"
#include "game/core/PlayerPreferences.h"
#include "game/menu_scene/MapHandler.h"
#include "game/menu_scene/MenuHandler.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"

using bench::median_ms;
using bench::time_frames;

namespace {

constexpr int kFrames = 300;

double frame_ms() {
    return median_ms(time_frames(kFrames, [] { engine::Application::RunFrame(); }));
}

void report(const char* what, platform::SdlPlatform* sdl) {
    bench::list_costly_draws(*sdl, 0.1);
    const engine::DrawList list = engine::DrawOrder::Build();
    const double area = bench::covered_screens(list);
    const double whole = median_ms(time_frames(kFrames, [&] { bench::whole_frame(*sdl, list); }));
    std::printf("%-34s %.3f ms, drawn whole %.3f ms  (%zu draw commands covering %.1f screens)\n", what,
                frame_ms(), whole, list.commands.size(), area);
}

}  // namespace

int main() {
    bench::LocalGame local("bench-menu");

    platform::SdlPlatform* sdl = bench::BootOffscreen(scenes::kMenuScene);
    for (int i = 0; i < 60; ++i) engine::Application::RunFrame();
    game::MenuHandler* menu =
        engine::SceneManager::activeScene()->Find("MenuHandler")->GetComponent<game::MenuHandler>();

    const double emptyMs = bench::empty_frame_ms(*sdl, kFrames);
    std::printf("software renderer, 1080 x 1920, median of %d frames\n", kFrames);
    std::printf("%-34s %.3f ms\n", "empty frame (clear + present)", emptyMs);
    report("main menu", sdl);

    menu->UnlockAllLocations();
    menu->mapHandler->Initialise();
    menu->PlayGame();
    menu->mapHandler->ShowImed();
    for (int i = 0; i < 30; ++i) engine::Application::RunFrame();
    report("world map, ten markers", sdl);

    // A story is told over the faded-out views with the background picture hidden.
    game::MenuHandler::HideCGImed(menu->map);
    game::MenuHandler::HideImageImed(menu->bgImage);
    local.stories().ExecuteBlock("Prologue");
    for (int i = 0; i < 60 * 6; ++i) engine::Application::RunFrame();  // the page's text all there
    report("story page", sdl);
    engine::Application::Shutdown();
    return 0;
}
