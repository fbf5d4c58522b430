/*
 * Turns whole gestures into a queue of pointer events stamped with frame numbers. Tap and Drag
 * append to the queue without sending anything; BeforeFrame sends what is due and moves the frame
 * counter on, so a gesture plays out at one frame per call and a second gesture waits behind the
 * first.
 */
#include "app/sim/Finger.h"

#include <algorithm>
#include <cmath>

#include "platform/headless/HeadlessPlatform.h"

namespace app::sim {

using Kind = engine::RawPointerEvent::Kind;

namespace {
constexpr int kTapHoldFrames = 3;
}

void Finger::Add(long long frame, Kind kind, engine::Vec2 at) {
    queue_.push_back({frame, kind, at});
}

void Finger::Tap(engine::Vec2 at) {
    // With an empty queue the press goes out at the next BeforeFrame; otherwise it follows the
    // last queued event by one frame, which keeps the queue sorted by frame.
    const long long start = queue_.empty() ? frame_ : queue_.back().frame + 1;
    Add(start, Kind::MouseDown, at);
    Add(start + kTapHoldFrames, Kind::MouseUp, at);
}

void Finger::Drag(const std::vector<engine::Vec2>& points, int framesPerLeg) {
    if (points.empty()) return;
    framesPerLeg = std::max(1, framesPerLeg);
    long long frame = queue_.empty() ? frame_ : queue_.back().frame + 1;
    Add(frame, Kind::MouseDown, points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const engine::Vec2 from = points[i - 1];
        const engine::Vec2 d = points[i] - from;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // A leg of 100 units takes ceil(100 / 40) = 3 moves; with 10 frames per leg they fall 4, 7
        // and 10 frames after its start. Two equal points still give one move.
        const int moves = std::max(1, static_cast<int>(std::ceil(length / kMoveStep)));
        for (int m = 1; m <= moves; ++m) {
            const float t = static_cast<float>(m) / static_cast<float>(moves);
            // The moves of one leg spread over its frames, the last exactly on the point.
            const long long at = frame + 1 + (static_cast<long long>(m) * framesPerLeg - 1) / moves;
            Add(at, Kind::MouseMove, m == moves ? points[i] : from + d * t);
        }
        frame += framesPerLeg;
    }
    Add(frame + 1, Kind::MouseUp, points.back());
}

void Finger::BeforeFrame() {
    while (!queue_.empty() && queue_.front().frame <= frame_) {
        const Step s = queue_.front();
        queue_.pop_front();
        engine::RawPointerEvent e{s.kind};
        e.id = 0;
        e.screen = platform_.CanvasToScreen(s.at);
        platform_.Push(e);
    }
    ++frame_;
}

}  // namespace app::sim
