// How long the game's sounds and music take to synthesise (done once at start, shared out among a
// few threads): all of them on one thread, the shared build, and each recipe on its own, the
// longest of which bounds the shared build.
#include <benchmark/benchmark.h>

#include "game/services/SoundBook.h"

static void BM_SynthesiseEverything(benchmark::State& state) {
    for (auto _ : state) {
        game::SoundBook synth;
        benchmark::DoNotOptimize(synth.clips().data());
    }
}
BENCHMARK(BM_SynthesiseEverything)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_SynthesiseOne(benchmark::State& state) {
    const game::SoundBook::Recipe recipe =
        game::SoundBook::Recipes()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(recipe.name);
    for (auto _ : state) benchmark::DoNotOptimize(recipe.make().data());
}
BENCHMARK(BM_SynthesiseOne)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
