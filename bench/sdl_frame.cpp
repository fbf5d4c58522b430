// The software renderer's cost of the battle-like frame at 1080 x 1920 offscreen, against an
// empty frame (clear and present) in the same run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchScene.h"
#include "FrameTiming.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ArtCatalog.h"
#include "engine/render/DrawOrder.h"
#include "engine/runtime/Application.h"
#include "platform/sdl/SdlPlatform.h"

using bench::median_ms;
using bench::time_frames;

int main() {
    engine::ArtCatalog::Load(MURKDELVE_CONTENT_DIR "/art");
    engine::SceneManager::Register("Bench", 0, bench::BuildBattleLikeScene);

    platform::SdlPlatform* sdl = bench::BootOffscreen();

    constexpr int kFrames = 300;
    for (int i = 0; i < 180; ++i) engine::Application::RunFrame();  // tiles settle, pictures cached
    const double emptyMs = bench::empty_frame_ms(*sdl, kFrames);
    const double frameMs = median_ms(time_frames(kFrames, [] { engine::Application::RunFrame(); }));
    const int pictures = sdl->cachedSprites(), labels = sdl->cachedTexts();
    if (const char* shot = std::getenv("BENCH_SCREENSHOT")) {
        sdl->CaptureNextFrame(shot);
        engine::Application::RunFrame();
    }
    const double emptyAgainMs = bench::empty_frame_ms(*sdl, kFrames);

    // The frame's drawing alone (drawn whole each time), with the tiles (the sprites wider than 100 canvas
    // units) turned: by a quarter (a board at rest after a swipe) and by 30 degrees (a board in mid-turn).
    auto turned = [](float degrees) {
        engine::DrawList list = engine::DrawOrder::Build();
        for (auto& c : list.commands)
            if (c.kind == engine::DrawCommand::Kind::Sprite && c.size.x > 100) c.rotation += degrees;
        return list;
    };
    const engine::DrawList upright = turned(0), quarter = turned(90), midTurn = turned(30);
    const double uprightMs = median_ms(time_frames(kFrames, [&] { bench::whole_frame(*sdl, upright); }));
    const double quarterMs = median_ms(time_frames(kFrames, [&] { bench::whole_frame(*sdl, quarter); }));
    const double midTurnMs = median_ms(time_frames(kFrames, [&] { bench::whole_frame(*sdl, midTurn); }));

    std::printf("software renderer, 1080 x 1920, median of %d frames\n", kFrames);
    std::printf("empty frame (clear + present):          %.3f ms (again after: %.3f ms)\n", emptyMs,
                emptyAgainMs);
    std::printf("battle-like frame (25 tiles, 40 controls, 20 tweens): %.3f ms\n", frameMs);
    std::printf("ratio: %.2f x the empty frame\n", frameMs / std::max(emptyMs, 1e-6));
    std::printf("cached pictures: %d, cached labels: %d\n", pictures, labels);
    std::printf(
        "drawing only: upright %.3f ms, tiles turned a quarter %.3f ms, tiles turned 30 degrees %.3f ms\n",
        uprightMs, quarterMs, midTurnMs);
    engine::Application::Shutdown();
    return 0;
}
