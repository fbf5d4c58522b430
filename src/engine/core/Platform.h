#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;
struct DrawList;

// One raw input event from the device, in screen pixels (origin top-left, y down). Besides the
// pointers it carries the phone's Back key (Escape on a keyboard), which has no point: keeping it
// in the same stream keeps it in order with the touches of its frame.
struct RawPointerEvent {
    enum class Kind { MouseDown, MouseMove, MouseUp, TouchDown, TouchMove, TouchUp, MouseWheel, Back } kind;
    int id = 0;  // finger id for touches, 0 for the mouse
    Vec2 screen{};
    // MouseWheel: notches turned, x to the right, y away from the player (scrolls up a list).
    Vec2 wheel{};
};

// What the engine needs of a backend. The headless backend implements it without a device.
class Platform {
  public:
    virtual ~Platform() = default;

    // The backend the application runs on, or nullptr before boot and after shutdown. The frame
    // loop owns it and installs it here, so the services below the loop (input, audio, sprites)
    // reach the device without knowing the loop.
    static Platform* active() { return active_; }
    static void Install(Platform* platform) { active_ = platform; }

    // Collects this frame's device events; returns false when the player closed the window.
    virtual bool PollEvents(std::vector<RawPointerEvent>& out) = 0;
    // Seconds the coming frame stands for (fixed in headless and screenshot runs).
    virtual float FrameDelta() = 0;
    // Whether every frame stands for the same time whatever the clock (tests, screenshots): the
    // game then runs the same every time, and waits for work going on elsewhere (sounds being
    // made) rather than carrying on while it runs.
    virtual bool fixedFrames() const { return false; }
    // How far a scene's load step that runs elsewhere (sounds made on helper threads) counts in
    // this frame: `reported` is what the step said when asked this frame (0 to 1), `ask` asks it
    // again. With frames of a fixed time the step is waited for, so a load takes the same frames
    // every run; a recorder writes what a frame saw and a replay answers the same.
    virtual float LoadStepPart(float reported, const std::function<float()>& ask) {
        if (!fixedFrames()) return reported;
        while (reported < 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            reported = ask();
        }
        return reported;
    }
    // Draws one frame. Commands are in canvas space (1080 x 1920, y up).
    virtual void Present(const DrawList& frame) = 0;
    // False for a backend that neither shows nor keeps frames: the loop then builds none.
    virtual bool presentsFrames() const { return true; }

    // Window (screen) size in pixels; headless: 1080 x 1920.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Screen pixel to canvas point (accounts for letterboxing).
    virtual Vec2 ScreenToCanvas(Vec2 screen) const = 0;

    // Whether a sprite exists at a resource path ("Creatures/12") and its size in pixels.
    virtual bool SpriteExists(const std::string& path, int& width, int& height) = 0;
    // Gets a sprite's picture ready to be drawn at `canvasSize` in `tint` (its aspect kept when
    // asked), ahead of the frame that first draws it: a backend that makes pictures may start now.
    virtual void PrepareSprite(const std::string& path, Vec2 canvasSize, bool preserveAspect, Color tint) {
        (void)path;
        (void)canvasSize;
        (void)preserveAspect;
        (void)tint;
    }
    // The sprite commands of what the active scene has built but does not show yet (hidden panels),
    // at the size they would be drawn, the likeliest first: a backend that makes pictures may make
    // them ahead of the frame that shows them. Each list replaces the one before.
    virtual void PrepareHidden(const DrawList& hidden) { (void)hidden; }
    // Another scene is about to draw its first frame: what the backend made for the scene before
    // may go.
    virtual void SceneStarts() {}

    // Audio: a clip's samples are mono float at 44100 Hz; sources are numbered by the engine.
    virtual void AudioPlay(int sourceId, const AudioClip* clip, float volume, bool loop) = 0;
    virtual void AudioStop(int sourceId) = 0;
    virtual void AudioSetVolume(int sourceId, float volume) = 0;
    virtual bool AudioIsPlaying(int sourceId) const = 0;

    virtual std::string DefaultDataPath() = 0;
    virtual bool OpenURL(const std::string& url) = 0;

  private:
    static inline Platform* active_ = nullptr;
};

}  // namespace engine
