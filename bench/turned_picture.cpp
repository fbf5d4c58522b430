// How long the software path takes to draw a board-sized picture turned mid-way: 920 x 920
// pixels, mostly flat colours with tiles and edges, into a 1080 x 1920 frame; and a thin picture
// (a spear across its square, the rest clear) turned, with and without stepping over its clear
// squares.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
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

// A spear-like picture: a shaft along the diagonal with a barbed head, shaded so that its texels
// differ, clear elsewhere (as the level-up's spears are).
std::vector<std::uint32_t> thin_picture(int side) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(side) * side, 0u);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int across = std::abs(x - (side - 1 - y));  // from the diagonal
            const int along = x + (side - 1 - y);
            const int width = along > side * 3 / 2 ? 40 + (along % 37) : 9;
            if (across < width) {
                const std::uint32_t shade = 0x60 + static_cast<std::uint32_t>((x * 7 + y * 3) % 0x60);
                px[y * side + x] = 0xff000000u | (shade << 16) | (shade << 8) | (shade - 0x20);
            }
        }
    return px;
}

void BM_TurnThinPicture(benchmark::State& state) {
    const int side = 595;
    const std::vector<std::uint32_t> source = thin_picture(side);
    platform::TurnedPicture picture;
    picture.Assign(source.data(), side, side, side);
    if (state.range(0) == 0) picture.ForgetClearBlocks();
    std::vector<std::uint32_t> frame(1080 * 1920, 0xff101010u);
    for (auto _ : state) {
        picture.Draw(frame.data(), 1080, {0, 0, 1080, 1920}, 240, 400, 264, 971, 153.9f);
        benchmark::DoNotOptimize(frame.data());
    }
}
// 0: every pixel of its bounds sampled; 1: its clear squares stepped over.
BENCHMARK(BM_TurnThinPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
