#pragma once
#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Platform.h"

namespace platform {
class HeadlessPlatform;
}

namespace app::sim {

// The bot's finger: taps, drags and swipes turned into the pointer events a mouse sends, handed
// to the headless backend frame by frame, so every gesture takes the engine's own routing.
// Points are canvas units (1080 x 1920, y up).
class Finger {
  public:
    // Canvas units between two move events of a drag: well below a tile or a button, so nothing
    // crossed is skipped.
    static constexpr float kMoveStep = 40;

    explicit Finger(platform::HeadlessPlatform& platform) : platform_(platform) {}

    // Press, hold a few frames, release.
    void Tap(engine::Vec2 at);
    // Press on the first point, move through the others, `framesPerLeg` frames from one to the
    // next, and release on the last.
    void Drag(const std::vector<engine::Vec2>& points, int framesPerLeg);

    // A gesture is still under way.
    bool Busy() const { return !queue_.empty(); }
    // Sends the events due in the coming frame; call once before every frame.
    void BeforeFrame();

  private:
    struct Step {
        long long frame;
        engine::RawPointerEvent::Kind kind;
        engine::Vec2 at;
    };
    void Add(long long frame, engine::RawPointerEvent::Kind kind, engine::Vec2 at);

    platform::HeadlessPlatform& platform_;
    std::deque<Step> queue_;
    long long frame_ = 0;
};

}  // namespace app::sim
