// The software renderer's cost of the Menu scene's three busiest frames at 1080 x 1920 offscreen
// (the main menu, the world map with every location out, a story page), against an empty frame:
// each as it runs (redrawn where it changes) and drawn whole. Then the quests list: the frames of
// its opening fade, and of its sheet scrolled a little every frame.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "FrameTiming.h"
#include "LocalGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawOrder.h"
#include "engine/runtime/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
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

// A run of frames as the frame thread spent them: the middle one, nine in ten, the slowest, and
// the middle against the empty frame.
void report_frames(const char* what, std::vector<double> ms, double emptyMs) {
    if (ms.empty()) {
        std::printf("%s: not reached\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s (%zu frames): %.3f ms, nine in ten within %.3f ms, slowest %.3f ms\n", what, ms.size(),
                ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
    std::printf("ratio: %.2f x the empty frame (slowest %.2f x)\n",
                ms[ms.size() / 2] / std::max(emptyMs, 1e-6), ms.back() / std::max(emptyMs, 1e-6));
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

    // The quests list from a fresh menu: opened (the main view fades out, the list in), then its
    // sheet scrolled down a step a frame.
    engine::SceneManager::LoadScene(scenes::kMenuScene);
    for (int i = 0; i < 120; ++i) engine::Application::RunFrame();
    menu = engine::SceneManager::activeScene()->Find("MenuHandler")->GetComponent<game::MenuHandler>();
    std::vector<double> opening, scrolling;
    if (menu->quests) {
        menu->ShowQuests();
        opening = time_frames(60, [] { engine::Application::RunFrame(); });
        for (int i = 0; i < 60; ++i) engine::Application::RunFrame();
        if (menu->quests->alpha < 1) std::printf("note: the quests list did not come up\n");
        if (auto* list = menu->quests->gameObject()->GetComponentInChildren<engine::ScrollRect>()) {
            float y = 1;
            scrolling = time_frames(120, [&] {
                y = std::max(0.f, y - 0.004f);
                list->SetNormalizedPosition({0, y});
                engine::Application::RunFrame();
            });
        }
    }
    report_frames("quests list opening", opening, emptyMs);
    report_frames("quests list scrolling", scrolling, emptyMs);
    engine::Application::Shutdown();
    return 0;
}
