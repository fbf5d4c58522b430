#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace platform {
class HeadlessPlatform;
}

namespace testsupport {

// Which device the gestures use: the mouse (pointer 0) or finger 0 (pointer 1).
enum class PointerKind { Mouse, Touch };

// Boots the headless engine for one test and shuts it down again: a seed, the art picks from
// content/art (when there are any), a temporary data folder (removed at the end), and an empty
// scene or a registered one. Register scenes before constructing the harness; the destructor
// clears the registry and every other piece of engine-wide state. The destructor unloads the
// scenes (OnDestroy runs), so declare what components write to before the harness.
class Harness {
  public:
    // An empty scene when `scene` is empty and nothing is registered at build position 0.
    explicit Harness(std::uint64_t seed = 1, const std::string& scene = "");
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    ::platform::HeadlessPlatform& platform() const { return *platform_; }
    engine::Scene& scene() const;  // the active scene
    std::string dataPath() const;

    // Time: one frame, n frames, or whole frames covering `seconds` (rounded up, 60 per second).
    void Frame();
    void Frames(int n);
    void Advance(float seconds);
    // Frames until `done` holds; false when `maxSeconds` pass first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 10);
    // Asks for the scene and runs the frame at whose end it is switched in.
    void LoadScene(const std::string& name);

    // Gestures. Each runs one frame (DragTo: `frames` frames) after sending its events.
    void UsePointer(PointerKind kind) { pointer_ = kind; }
    void Press(engine::Vec2 world);
    // Moves in steps of a few canvas units, so every object crossed gets its enter.
    void DragTo(engine::Vec2 world, int frames = 1);
    void PressCanvas(engine::Vec2 canvas);
    void DragToCanvas(engine::Vec2 canvas, int frames = 1);
    void Release();
    // On a UI control (centre of its rectangle) or a world object (its position).
    void PressOn(const engine::GameObject* object);
    void DragOnto(const engine::GameObject* object, int frames = 1);
    void Tap(const engine::GameObject* object);
    void TapCanvas(engine::Vec2 canvas);
    engine::Vec2 CanvasPointOf(const engine::GameObject* object) const;
    // Turns the mouse wheel over a canvas point by `notches` (y > 0 away from the player).
    void Wheel(engine::Vec2 canvas, engine::Vec2 notches);
    engine::Vec2 pointerCanvas() const { return at_; }
    // Presses the phone's Back key (Escape on a keyboard) once.
    void Back();

    // Random draws the game will get next, in order.
    void ScriptInts(std::initializer_list<int> draws);
    void ScriptFloats(std::initializer_list<float> draws);

    // Log lines written since the harness started (or ClearLog).
    const std::vector<std::string>& logLines() const { return log_; }
    bool HasLogLine(const std::string& line) const;
    int CountLogLine(const std::string& line) const;
    void ClearLog() { log_.clear(); }

    // Clips started by audio sources, in order, by name.
    const std::vector<std::string>& playedClips() const;
    void ClearPlayedClips();

    const engine::DrawList& lastFrame() const;

  private:
    void Send(int kind, engine::Vec2 canvas);
    engine::Vec2 ToCanvas(engine::Vec2 world) const;

    ::platform::HeadlessPlatform* platform_ = nullptr;
    std::vector<std::string> log_;
    PointerKind pointer_ = PointerKind::Mouse;
    engine::Vec2 at_{};
    bool held_ = false;
};

}  // namespace testsupport
