#pragma once
#include <cstddef>
#include <memory>
#include <ostream>

#include "app/murkdelve/ForwardingPlatform.h"
#include "app/murkdelve/Replay.h"

namespace app {

// A backend that writes a replay of the game played on the backend below it: the header when it
// is made, then each frame as it starts (its duration, the screen size when it changed, the pointer
// events the engine receives, how far a load made elsewhere had come as it ends), and the end line
// when it goes. Each frame reaches the file before
// the game runs it, so a recording of a game that crashed still holds the frame it crashed in.
class RecordingPlatform : public ForwardingPlatform {
  public:
    // `header` holds everything but the frames and the screen, which is read from `inner`. The
    // stream must outlive the platform.
    RecordingPlatform(std::unique_ptr<engine::Platform> inner, Replay header, std::ostream& out);
    ~RecordingPlatform() override;

    bool PollEvents(std::vector<engine::RawPointerEvent>& out) override;
    float FrameDelta() override;
    // As the backend below takes it, written after the frame's lines.
    float LoadStepPart(float reported, const std::function<float()>& ask) override;

    std::size_t frames() const { return frames_; }

  private:
    std::ostream& out_;
    Replay::Frame pending_;
    std::size_t frames_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;  // as last written
};

}  // namespace app
