// How long the software path takes to draw a board-sized picture turned mid-way: 920 x 920
// pixels, mostly flat colours with tiles and edges, into a 1080 x 1920 frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/RowWorkers.h"
#include "platform/sdl/TurnedPicture.h"

namespace {

// A board-like picture: an opaque backdrop with rounded-off corners and 25 tiles with a ring.
std::vector<std::uint32_t> board_picture(int side) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(side) * side, 0xff17121bu);
    const int cell = side / 5;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int cx = x % cell, cy = y % cell;
            if (cx > 6 && cx < cell - 6 && cy > 6 && cy < cell - 6) px[y * side + x] = 0xff3060c0u;
            if (cx > 40 && cx < 60 && cy > 30 && cy < cell - 30) px[y * side + x] = 0xff5080e0u;
            // The backdrop's corners are clear.
            const int dx = std::min(x, side - 1 - x), dy = std::min(y, side - 1 - y);
            if (dx < 20 && dy < 20 && (20 - dx) * (20 - dx) + (20 - dy) * (20 - dy) > 400)
                px[y * side + x] = 0;
        }
    return px;
}

void BM_TurnBoardPicture(benchmark::State& state) {
    const int side = 920;
    const std::vector<std::uint32_t> source = board_picture(side);
    platform::TurnedPicture picture;
    picture.Assign(source.data(), side, side, side);
    std::vector<std::uint32_t> frame(1080 * 1920, 0xff101010u);
    const float degrees = static_cast<float>(state.range(0));
    for (auto _ : state) {
        picture.Draw(frame.data(), 1080, {0, 0, 1080, 1920}, 80, 540, 540, 1000, degrees);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_TurnBoardPicture)->Arg(10)->Arg(30)->Arg(45)->Unit(benchmark::kMillisecond);

// The same shared among the caller and three helper threads, by rows.
void BM_TurnBoardPictureShared(benchmark::State& state) {
    const int side = 920;
    const std::vector<std::uint32_t> source = board_picture(side);
    platform::TurnedPicture picture;
    picture.Assign(source.data(), side, side, side);
    std::vector<std::uint32_t> frame(1080 * 1920, 0xff101010u);
    platform::RowWorkers workers(3);
    const float degrees = static_cast<float>(state.range(0));
    for (auto _ : state) {
        workers.Run(300, 1700, [&](int first, int last) {
            picture.Draw(frame.data(), 1080, {0, first, 1080, last - first}, 80, 540, 540, 1000, degrees);
        });
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_TurnBoardPictureShared)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
