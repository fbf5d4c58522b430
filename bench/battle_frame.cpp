// The engine's cost of one frame without drawing: a battle-like scene on the headless backend.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ArtCatalog.h"
#include "engine/runtime/Application.h"
#include "platform/headless/HeadlessPlatform.h"

static void HeadlessFrame(benchmark::State& state) {
    engine::ArtCatalog::Clear();
    engine::ArtCatalog::Load(MURKDELVE_CONTENT_DIR "/art");
    engine::SceneManager::Register("Bench", 0, bench::BuildBattleLikeScene);
    engine::Application::Boot(std::make_unique<platform::HeadlessPlatform>());
    // Let the tiles settle on the floor, as they do between chains.
    for (int i = 0; i < 180; ++i) engine::Application::RunFrame();
    for (auto _ : state) engine::Application::RunFrame();
    engine::Application::Shutdown();
    engine::SceneManager::ClearRegistry();
}
BENCHMARK(HeadlessFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
