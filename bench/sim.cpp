// Speed of the campaign simulator: game seconds played per wall second by one seed on one core,
// and by one seed per core on several cores side by side (how well it scales).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <thread>

namespace {

// Game hours each seed plays: long enough that start-up weighs little.
constexpr double kHours = 0.5;

struct Figures {
    double rate = 0;     // game s per wall s, all seeds together
    double perSeed = 0;  // game s per wall s of one seed's own run
    bool ok = false;
};

Figures run_sim(int jobs) {
    const std::string cmd = std::string("'") + MURKDELVE_BIN_DIR "/murkdelve-sim' --seed 1 --jobs " +
                            std::to_string(jobs) + " --hours " + std::to_string(kHours) + " 2>/dev/null";
    Figures f;
    std::FILE* out = popen(cmd.c_str(), "r");
    if (!out) return f;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        double hours = 0, wall = 0, rate = 0;
        int cores = 0;
        if (std::sscanf(line, "played %lf game h in %lf s on %d cores: %lf game s per wall s", &hours, &wall,
                        &cores, &rate) == 4)
            f.rate = rate;
        std::sscanf(line, "speed: %lf game s per wall s per seed", &f.perSeed);
    }
    f.ok = pclose(out) == 0 && f.rate > 0;
    return f;
}

double gOneCore = 0;

void BM_SimOneCore(benchmark::State& state) {
    for (auto _ : state) {
        const Figures f = run_sim(1);
        if (!f.ok) state.SkipWithError("the simulator failed");
        gOneCore = f.perSeed;
        state.counters["game_s_per_wall_s"] = f.rate;
        state.counters["per_seed"] = f.perSeed;
    }
}
BENCHMARK(BM_SimOneCore)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_SimCores(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const Figures f = run_sim(jobs);
        if (!f.ok) state.SkipWithError("the simulator failed");
        state.counters["game_s_per_wall_s"] = f.rate;
        state.counters["per_seed"] = f.perSeed;
        // 1.0 when every core plays as fast as one core alone.
        if (gOneCore > 0) state.counters["scaling"] = f.perSeed / gOneCore;
    }
}
BENCHMARK(BM_SimCores)
    ->Arg(2)
    ->Arg(4)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
