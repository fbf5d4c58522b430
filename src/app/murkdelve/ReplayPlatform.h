#pragma once
#include <cstddef>
#include <memory>

#include "app/murkdelve/ForwardingPlatform.h"
#include "app/murkdelve/Replay.h"
#include "platform/sdl/CanvasViewport.h"

namespace app {

// A backend that plays a replay on top of another one: each frame takes the recorded duration and
// pointer events instead of the device's, and the game reads the recorded screen (its size and the
// canvas's place in it), so it plays exactly as it did whatever window shows it. Pictures and
// sound still go to the backend below; closing its window ends the replay.
class ReplayPlatform : public ForwardingPlatform {
  public:
    ReplayPlatform(std::unique_ptr<engine::Platform> inner, Replay replay);

    bool PollEvents(std::vector<engine::RawPointerEvent>& out) override;
    float FrameDelta() override;
    // What the recorded frame saw: a load recorded as done is waited for, one under way is asked
    // on and taken as far as it had come then.
    float LoadStepPart(float reported, const std::function<float()>& ask) override;

    int screenWidth() const override { return screen_.screenWidth(); }
    int screenHeight() const override { return screen_.screenHeight(); }
    engine::Vec2 ScreenToCanvas(engine::Vec2 screen) const override { return screen_.ScreenToCanvas(screen); }

    // Frames played so far, and whether every recorded frame has been.
    std::size_t played() const { return next_; }
    bool finished() const { return next_ >= replay_.frames.size(); }
    const Replay& replay() const { return replay_; }

  private:
    Replay replay_;
    std::size_t next_ = 0;
    platform::CanvasViewport screen_;
};

}  // namespace app
