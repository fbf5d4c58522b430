// The software renderer's cost of the battle-like frame at 1080 x 1920 offscreen, against an
// empty frame (clear and present) in the same run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchScene.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ArtCatalog.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

double median_ms(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
std::vector<double> time_frames(int n, F frame) {
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return ms;
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::ArtCatalog::Load(MURKDELVE_CONTENT_DIR "/art");
    engine::SceneManager::Register("Bench", 0, bench::BuildBattleLikeScene);

    engine::SdlPlatform::Config config;
    config.windowWidth = 1080;
    config.windowHeight = 1920;
    config.fixedFrameDelta = 1.f / 60.f;
    auto owned = std::make_unique<engine::SdlPlatform>(config);
    engine::SdlPlatform* sdl = owned.get();
    engine::Application::Boot(std::move(owned));
    if (!sdl->softwareRenderer()) std::printf("note: not the software renderer\n");

    constexpr int kFrames = 300;
    for (int i = 0; i < 180; ++i) engine::Application::RunFrame();  // tiles settle, pictures cached
    const engine::DrawList empty;
    const double emptyMs = median_ms(time_frames(kFrames, [&] { sdl->Present(empty); }));
    const double frameMs = median_ms(time_frames(kFrames, [] { engine::Application::RunFrame(); }));
    const int pictures = sdl->cachedSprites(), labels = sdl->cachedTexts();
    if (const char* shot = std::getenv("BENCH_SCREENSHOT")) {
        sdl->CaptureNextFrame(shot);
        engine::Application::RunFrame();
    }
    const double emptyAgainMs = median_ms(time_frames(kFrames, [&] { sdl->Present(empty); }));

    std::printf("software renderer, 1080 x 1920, median of %d frames\n", kFrames);
    std::printf("empty frame (clear + present):          %.3f ms (again after: %.3f ms)\n", emptyMs, emptyAgainMs);
    std::printf("battle-like frame (25 tiles, 40 controls, 20 tweens): %.3f ms\n", frameMs);
    std::printf("ratio: %.2f x the empty frame\n", frameMs / std::max(emptyMs, 1e-6));
    std::printf("cached pictures: %d, cached labels: %d\n", pictures, labels);
    engine::Application::Shutdown();
    return 0;
}
