#include "app/murkdelve/RecordingPlatform.h"

namespace app {

RecordingPlatform::RecordingPlatform(std::unique_ptr<engine::Platform> inner, Replay header,
                                     std::ostream& out)
    : ForwardingPlatform(std::move(inner)), out_(out) {
    header.screenWidth = screenWidth_ = ForwardingPlatform::screenWidth();
    header.screenHeight = screenHeight_ = ForwardingPlatform::screenHeight();
    out_ << header.HeaderText() << std::flush;
}

RecordingPlatform::~RecordingPlatform() {
    out_ << Replay::EndText(frames_) << std::flush;
}

bool RecordingPlatform::PollEvents(std::vector<engine::RawPointerEvent>& out) {
    const std::size_t before = out.size();
    const bool open = ForwardingPlatform::PollEvents(out);
    pending_.events.assign(out.begin() + static_cast<std::ptrdiff_t>(before), out.end());
    // The size the frame's rules will read; the backend changes it only while polling or drawing.
    const int w = ForwardingPlatform::screenWidth(), h = ForwardingPlatform::screenHeight();
    pending_.resize.reset();
    pending_.closed = !open;
    if (w != screenWidth_ || h != screenHeight_) {
        pending_.resize = {w, h};
        screenWidth_ = w;
        screenHeight_ = h;
    }
    return open;
}

float RecordingPlatform::FrameDelta() {
    const float dt = ForwardingPlatform::FrameDelta();
    pending_.delta = dt;
    out_ << Replay::FrameText(frames_++, pending_) << std::flush;
    pending_ = {};
    return dt;
}

float RecordingPlatform::LoadStepPart(float reported, const std::function<float()>& ask) {
    const float part = ForwardingPlatform::LoadStepPart(reported, ask);
    // Helper threads make the load's pace differ from run to run: a replay must see this one.
    if (frames_ > 0) out_ << Replay::LoadText(frames_ - 1, part) << std::flush;
    return part;
}

}  // namespace app
