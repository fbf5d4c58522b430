// How long the game's sounds and music take to synthesise (done once at start).
#include <benchmark/benchmark.h>

#include "game/services/SoundBook.h"

static void BM_SynthesiseEverything(benchmark::State& state) {
    for (auto _ : state) {
        game::SoundBook synth;
        benchmark::DoNotOptimize(synth.clips().data());
    }
}
BENCHMARK(BM_SynthesiseEverything)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
