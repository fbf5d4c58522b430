// The software renderer's cost of a real battle frame (the Game scene with its board filled) at
// 1080 x 1920 offscreen, against an empty frame (clear and present) in the same run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "FrameTiming.h"
#include "clients/adverts/LocalRewardedAdClient.h"
#include "clients/game_services/LocalGameServicesClient.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ArtCatalog.h"
#include "engine/render/DrawOrder.h"
#include "engine/runtime/Application.h"
#include "game/board/GameBoardManager.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"
#include "support/TempDir.h"

using bench::median_ms;
using bench::time_frames;

int main() {
    engine::ArtCatalog::Load(MURKDELVE_CONTENT_DIR "/art");
    const testsupport::TempDir data("bench-game");
    engine::Application::SetPersistentDataPath(data.string());
    clients::LocalRewardedAdClient adverts;
    clients::LocalGameServicesClient gameServices(
        clients::LocalGameServicesClient::DefaultFile(data.string()));
    scenes::RegisterScenes({&adverts, &gameServices});

    platform::SdlPlatform* sdl = bench::BootOffscreen(scenes::kGameScene);

    // The entrance runs and the board fills three seconds in; give the tiles time to settle.
    for (int i = 0; i < 60 * 7; ++i) engine::Application::RunFrame();
    int tiles = 0;
    if (auto* board = game::GameBoardManager::instance)
        for (auto& column : board->boardTilesArray)
            for (auto* tile : column) tiles += tile != nullptr;

    {
        const engine::DrawList list = engine::DrawOrder::Build();
        double area = 0;
        for (auto& c : list.commands) area += c.size.x * c.size.y / (1080.0 * 1920.0);
        // The software renderer's cost follows the area it fills and blends.
        std::printf("draw commands: %zu, covering %.1f screens\n", list.commands.size(), area);
    }
    // BENCH_EACH=1 lists the draws that cost most on their own: where the frame's time goes.
    if (std::getenv("BENCH_EACH")) {
        const engine::DrawList list = engine::DrawOrder::Build();
        const engine::DrawList none;
        const double base = median_ms(time_frames(60, [&] { sdl->Present(none); }));
        for (std::size_t i = 0; i < list.commands.size(); ++i) {
            engine::DrawList one;
            one.commands.push_back(list.commands[i]);
            sdl->Present(one);
            const double ms = median_ms(time_frames(40, [&] { sdl->Present(one); })) - base;
            const auto& c = list.commands[i];
            if (ms > 0.2)
                std::printf("%5.2f ms  kind %d %.0fx%.0f rot %.0f a=%.2f rgb=%.2f,%.2f,%.2f %s\n", ms,
                            int(c.kind), c.size.x, c.size.y, c.rotation, c.color.a, c.color.r, c.color.g,
                            c.color.b, c.text.c_str());
        }
    }
    constexpr int kFrames = 300;
    const engine::DrawList empty;
    const double emptyMs = median_ms(time_frames(kFrames, [&] { sdl->Present(empty); }));
    const double frameMs = median_ms(time_frames(kFrames, [] { engine::Application::RunFrame(); }));
    const double emptyAgainMs = median_ms(time_frames(kFrames, [&] { sdl->Present(empty); }));

    std::printf("software renderer, 1080 x 1920, median of %d frames\n", kFrames);
    std::printf("empty frame (clear + present): %.3f ms (again after: %.3f ms)\n", emptyMs, emptyAgainMs);
    std::printf("battle frame (Game scene, %d tiles on the board): %.3f ms\n", tiles, frameMs);
    std::printf("ratio: %.2f x the empty frame\n", frameMs / std::max(emptyMs, 1e-6));
    engine::Application::Shutdown();
    return 0;
}
