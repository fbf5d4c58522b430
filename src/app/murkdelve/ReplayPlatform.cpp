#include "app/murkdelve/ReplayPlatform.h"

namespace app {

ReplayPlatform::ReplayPlatform(std::unique_ptr<engine::Platform> inner, Replay replay)
    : ForwardingPlatform(std::move(inner)), replay_(std::move(replay)) {
    screen_.Resize(replay_.screenWidth, replay_.screenHeight);
}

bool ReplayPlatform::PollEvents(std::vector<engine::RawPointerEvent>& out) {
    // The device is still asked, so its window stays alive and can be closed; what it says is not played.
    std::vector<engine::RawPointerEvent> device;
    const bool open = ForwardingPlatform::PollEvents(device);
    if (finished()) return false;
    const Replay::Frame& frame = replay_.frames[next_];
    if (frame.resize) screen_.Resize(frame.resize->first, frame.resize->second);
    out.insert(out.end(), frame.events.begin(), frame.events.end());
    return open && !frame.closed;
}

float ReplayPlatform::FrameDelta() {
    ForwardingPlatform::FrameDelta();  // keeps the device's clock and pace
    if (finished()) return 0;
    return replay_.frames[next_++].delta;
}

}  // namespace app
