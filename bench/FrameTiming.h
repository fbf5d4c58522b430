#pragma once
// Wall-clock timing of whole frames, and the offscreen window, for the programs that print their figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ArtCatalog.h"
#include "engine/render/DrawOrder.h"
#include "engine/runtime/Application.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SpriteCache.h"

namespace bench {

inline double median_ms(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
std::vector<double> time_frames(int n, F frame) {
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return ms;
}

// One frame of `list` drawn whole, nothing kept from the frame before.
inline void whole_frame(platform::SdlPlatform& sdl, const engine::DrawList& list) {
    sdl.RedrawWhole();
    sdl.Present(list);
}

// The floor every frame is measured against: a whole frame with nothing on it (clear and present).
inline double empty_frame_ms(platform::SdlPlatform& sdl, int frames) {
    const engine::DrawList empty;
    return median_ms(time_frames(frames, [&] { whole_frame(sdl, empty); }));
}

// How many screens of 1080 x 1920 the commands of `list` cover: the software renderer's cost
// follows the area it fills and blends.
inline double covered_screens(const engine::DrawList& list) {
    double area = 0;
    for (const auto& c : list.commands) area += c.size.x * c.size.y / (1080.0 * 1920.0);
    return area;
}

// BENCH_EACH=1 lists the draws of the frame on screen that cost more than `minMs` on their own:
// where a frame's time goes.
inline void list_costly_draws(platform::SdlPlatform& sdl, double minMs) {
    if (!std::getenv("BENCH_EACH")) return;
    const engine::DrawList list = engine::DrawOrder::Build();
    const double base = empty_frame_ms(sdl, 60);
    for (const auto& c : list.commands) {
        engine::DrawList one;
        one.commands.push_back(c);
        const double ms = median_ms(time_frames(40, [&] { whole_frame(sdl, one); })) - base;
        if (ms > minMs)
            std::printf("  %5.2f ms  kind %d %.0fx%.0f rot %.0f a=%.2f rgb=%.2f,%.2f,%.2f %s\n", ms,
                        int(c.kind), c.size.x, c.size.y, c.rotation, c.color.a, c.color.r, c.color.g,
                        c.color.b, c.text.c_str());
    }
}

// Boots the engine on an offscreen 1080 x 1920 SDL window with the software renderer and fixed
// frames, starting in `firstScene`; returns the platform to time its frames.
inline platform::SdlPlatform* BootOffscreen(const std::string& firstScene = "") {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SdlPlatform::Config config;
    config.windowWidth = 1080;
    config.windowHeight = 1920;
    config.fixedFrameDelta = 1.f / 60.f;
    auto owned = std::make_unique<platform::SdlPlatform>(config);
    platform::SdlPlatform* sdl = owned.get();
    // The frames are of a fixed time but measured as played: pictures painted ahead are taken
    // when ready, as on the real clock.
    sdl->frames().sprites().TakePaintsWhenReady(true);
    engine::Application::Boot(std::move(owned), firstScene);
    if (!sdl->softwareRenderer()) std::printf("note: not the software renderer\n");
    return sdl;
}

}  // namespace bench
