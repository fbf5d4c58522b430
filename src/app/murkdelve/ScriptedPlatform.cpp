/*
 * Mixes scripted pointer actions into the events of another backend. PollEvents takes the actions
 * due at clock_, and FrameDelta moves that clock on by each duration it passes through, so the
 * script runs on the game's own time.
 */
#include "app/murkdelve/ScriptedPlatform.h"

namespace app {

namespace {
// A script y of 100 lands at canvas y 1820.
constexpr float kCanvasHeight = 1920;
}

ScriptedPlatform::ScriptedPlatform(std::unique_ptr<engine::Platform> inner, InputScript script,
                                   CanvasToScreen toScreen)
    : ForwardingPlatform(std::move(inner)), script_(std::move(script)), toScreen_(std::move(toScreen)) {}

bool ScriptedPlatform::PollEvents(std::vector<engine::RawPointerEvent>& out) {
    bool open = inner().PollEvents(out);
    using Kind = engine::RawPointerEvent::Kind;
    for (const PointerAction& a : script_.TakeDue(clock_)) {
        if (a.kind == PointerAction::Kind::Quit) {
            // Actions taken in the same batch after the quit are still delivered.
            open = false;
            continue;
        }
        if (a.kind == PointerAction::Kind::Back) {
            out.push_back({Kind::Back});
            continue;
        }
        // Script points are top-left based like a screenshot; the canvas counts y upwards.
        if (a.kind != PointerAction::Kind::Release) pointer_ = toScreen_({a.x, kCanvasHeight - a.y});
        const Kind kind = a.kind == PointerAction::Kind::Press  ? Kind::MouseDown
                          : a.kind == PointerAction::Kind::Move ? Kind::MouseMove
                                                                : Kind::MouseUp;
        // A release ignores its own point and goes out where the last press or move left the
        // pointer.
        out.push_back({kind, 0, pointer_});
    }
    return open;
}

float ScriptedPlatform::FrameDelta() {
    const float dt = inner().FrameDelta();
    clock_ += dt;
    return dt;
}

}  // namespace app
