#include "app/murkdelve/ReplayPlatform.h"

#include <chrono>
#include <thread>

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

float ReplayPlatform::LoadStepPart(float reported, const std::function<float()>& ask) {
    const Replay::Frame* frame = next_ > 0 ? &replay_.frames[next_ - 1] : nullptr;
    // A frame that recorded no load (a recording made while loads were waited for) waits too.
    const float part = frame && frame->loadPart ? *frame->loadPart : 1.f;
    while (part >= 1 && reported < 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        reported = ask();
    }
    return part;
}

}  // namespace app
