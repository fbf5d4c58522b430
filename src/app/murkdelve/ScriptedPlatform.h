#pragma once
#include <functional>
#include <memory>

#include "app/murkdelve/ForwardingPlatform.h"
#include "app/murkdelve/InputScript.h"

namespace app {

// A backend that plays an input script on top of another one: each frame it passes on the real
// device's events, then adds the script's actions that have come due, as mouse events in screen
// pixels, so that they go through the engine's ordinary pointer routing.
class ScriptedPlatform : public ForwardingPlatform {
  public:
    // Maps a canvas point (origin lower-left, y up) to the inner backend's screen pixels.
    using CanvasToScreen = std::function<engine::Vec2(engine::Vec2)>;

    ScriptedPlatform(std::unique_ptr<engine::Platform> inner, InputScript script, CanvasToScreen toScreen);

    // An action is delivered in the first frame that starts at or after its time; a quit reads
    // as the window closing.
    bool PollEvents(std::vector<engine::RawPointerEvent>& out) override;
    float FrameDelta() override;

    // Game seconds of the frames run so far.
    double clock() const { return clock_; }

  private:
    InputScript script_;
    CanvasToScreen toScreen_;
    double clock_ = 0;
    engine::Vec2 pointer_{};  // where the scripted pointer is, in screen pixels
};

}  // namespace app
