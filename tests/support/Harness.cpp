/*
 * Drives the headless engine for a test, one frame at a time. Construction wipes engine-wide
 * state, seeds the random draws, captures the log and boots; destruction undoes this in a fixed
 * order. Gestures given in world space or on an object are first turned into canvas points, then
 * into raw events pushed to the platform, and the frame that follows lets the engine act on them.
 * The last point sent is remembered, so a drag starts there and a release happens there.
 */
#include "Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/ArtCatalog.h"
#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "engine/runtime/Application.h"
#include "platform/headless/HeadlessPlatform.h"

namespace testsupport {

using engine::RawPointerEvent;
using engine::Vec2;

namespace {
// Drag steps well below a tile or a button, so nothing crossed is skipped.
constexpr float kDragStep = 8.f;

// Shared by construction, failed construction and destruction. It leaves the scene registry alone,
// because scenes are registered before the harness is constructed and must survive the first
// reset.
void reset_engine_state() {
    engine::Random::ClearScript();
    engine::Resources::ClearCache();
    engine::ArtCatalog::Clear();
    engine::AudioSource::ClearPlayedLog();
    engine::Time::Reset();
}
}  // namespace

Harness::Harness(std::uint64_t seed, const std::string& scene) {
    if (engine::Application::isRunning()) engine::Application::Shutdown();
    reset_engine_state();
    // Seeded after the reset and before Boot, so draws made while the first scene is built already
    // follow the seed.
    engine::Random::Seed(seed);
    // The sink captures this, so it has to be removed before log_ dies; both the destructor and
    // the catch block do so.
    engine::Log::SetSink([this](const std::string& line) { log_.push_back(line); });
    if (!scene.empty() && !engine::SceneManager::IsRegistered(scene))
        ADD_FAILURE() << "no scene registered as " << scene << "; register scenes before the harness";
    try {
#ifdef MURKDELVE_CONTENT_DIR
        engine::ArtCatalog::Load(MURKDELVE_CONTENT_DIR "/art");
#endif
        auto platform = std::make_unique<platform::HeadlessPlatform>();
        // Taken before the move, which leaves the local pointer empty. platform_ does not own the
        // platform.
        platform_ = platform.get();
        engine::Application::Boot(std::move(platform), scene);
    } catch (...) {
        // Broken art picks or a scene that fails to build must not leave the engine half up.
        engine::Application::Shutdown();
        // A constructor that throws gets no destructor call, so the same teardown is repeated
        // here.
        engine::SceneManager::ClearRegistry();
        reset_engine_state();
        engine::Log::SetSink(nullptr);
        throw;
    }
}

Harness::~Harness() {
    // Shutdown comes first and the sink goes last, so lines logged during teardown still land in a
    // living log_.
    engine::Application::Shutdown();
    engine::SceneManager::ClearRegistry();
    reset_engine_state();
    engine::Log::SetSink(nullptr);
}

engine::Scene& Harness::scene() const {
    return *engine::SceneManager::activeScene();
}

std::string Harness::dataPath() const {
    return engine::Application::persistentDataPath();
}

void Harness::Frame() {
    engine::Application::RunFrame();
}

void Harness::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// The slack absorbs float rounding: 0.1f times 60 is slightly over 6 and would round up to 7
// frames, but gives 6 here. Negative times run no frames.
void Harness::Advance(float seconds) {
    // Whole frames; the slack keeps 1.0 s at exactly 60 frames.
    const int frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-4));
    Frames(std::max(frames, 0));
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame, and a limit of zero still tests it once.
bool Harness::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    const int limit = static_cast<int>(std::ceil(maxSeconds * 60.0));
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

void Harness::LoadScene(const std::string& name) {
    EXPECT_TRUE(engine::SceneManager::IsRegistered(name)) << "no scene registered as " << name;
    engine::SceneManager::LoadScene(name);
    Frame();
}

Vec2 Harness::ToCanvas(Vec2 world) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        ADD_FAILURE() << "a world point needs a camera in the scene";
        return world;
    }
    return camera->WorldToCanvas(world);
}

// kind indexes both tables, 0 for down, 1 for move and 2 for up, so their order must match. The
// event carries screen coordinates, while at_ stays in canvas units.
void Harness::Send(int kind, Vec2 canvas) {
    using K = RawPointerEvent::Kind;
    static constexpr K mouse[] = {K::MouseDown, K::MouseMove, K::MouseUp};
    static constexpr K touch[] = {K::TouchDown, K::TouchMove, K::TouchUp};
    RawPointerEvent e{pointer_ == PointerKind::Mouse ? mouse[kind] : touch[kind]};
    e.id = 0;
    e.screen = platform_->CanvasToScreen(canvas);
    platform_->Push(e);
    at_ = canvas;
}

void Harness::PressCanvas(Vec2 canvas) {
    Send(0, canvas);
    held_ = true;
    Frame();
}

// Spreads the moves evenly over the frames. A drag of 20 units takes 3 steps; over 2 frames, upTo
// is 1 and then 3, so one move is sent before the first frame and two before the second. With more
// frames than steps some frames send nothing, and a drag of zero length still sends one move.
void Harness::DragToCanvas(Vec2 canvas, int frames) {
    frames = std::max(frames, 1);
    const Vec2 from = at_;
    const Vec2 d = canvas - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kDragStep)));
    int sent = 0;
    for (int f = 1; f <= frames; ++f) {
        const int upTo = steps * f / frames;
        for (; sent < upTo; ++sent) {
            const float t = static_cast<float>(sent + 1) / static_cast<float>(steps);
            // The last step uses the target itself, so rounding cannot leave at_ slightly off it.
            Send(1, sent + 1 == steps ? canvas : from + d * t);
        }
        Frame();
    }
}

void Harness::Release() {
    if (!held_) ADD_FAILURE() << "Release() without a press";
    Send(2, at_);
    held_ = false;
    Frame();
}

void Harness::Press(Vec2 world) {
    PressCanvas(ToCanvas(world));
}
void Harness::DragTo(Vec2 world, int frames) {
    DragToCanvas(ToCanvas(world), frames);
}

Vec2 Harness::CanvasPointOf(const engine::GameObject* object) const {
    auto* o = const_cast<engine::GameObject*>(object);
    if (engine::RectTransform* rt = o->rectTransform()) {
        const Vec2 s = rt->size();
        // The offset runs from the pivot to the centre: a pivot of 0 on a width of 100 gives 50, a
        // pivot of 0.5 gives 0. The result is used as a canvas point directly, so UI needs no
        // camera.
        return rt->TransformPoint({(0.5f - rt->pivot.x) * s.x, (0.5f - rt->pivot.y) * s.y});
    }
    return ToCanvas(o->transform().position().xy());
}

void Harness::PressOn(const engine::GameObject* object) {
    PressCanvas(CanvasPointOf(object));
}
void Harness::DragOnto(const engine::GameObject* object, int frames) {
    DragToCanvas(CanvasPointOf(object), frames);
}

void Harness::Tap(const engine::GameObject* object) {
    PressOn(object);
    // Releases at the pressed point one frame later, even if the object has moved meanwhile.
    Release();
}

void Harness::TapCanvas(Vec2 canvas) {
    PressCanvas(canvas);
    Release();
}

void Harness::Back() {
    platform_->Push(RawPointerEvent{RawPointerEvent::Kind::Back});
    Frame();
}

void Harness::Wheel(Vec2 canvas, Vec2 notches) {
    RawPointerEvent e{RawPointerEvent::Kind::MouseWheel};
    e.screen = platform_->CanvasToScreen(canvas);
    e.wheel = notches;
    platform_->Push(e);
    Frame();
}

// Call after construction, since the constructor clears earlier scripts.
void Harness::ScriptInts(std::initializer_list<int> draws) {
    engine::Random::ScriptInts(draws);
}
void Harness::ScriptFloats(std::initializer_list<float> draws) {
    engine::Random::ScriptFloats(draws);
}

bool Harness::HasLogLine(const std::string& line) const {
    return CountLogLine(line) > 0;
}

int Harness::CountLogLine(const std::string& line) const {
    // Counts whole-line matches, not substrings.
    return static_cast<int>(std::count(log_.begin(), log_.end(), line));
}

const std::vector<std::string>& Harness::playedClips() const {
    return engine::AudioSource::playedLog();
}
void Harness::ClearPlayedClips() {
    engine::AudioSource::ClearPlayedLog();
}

const engine::DrawList& Harness::lastFrame() const {
    return platform_->lastFrame();
}

}  // namespace testsupport
