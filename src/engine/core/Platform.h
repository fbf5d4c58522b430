#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;
struct DrawList;

// One raw pointer event from the device, in screen pixels (origin top-left, y down).
struct RawPointerEvent {
    enum class Kind { MouseDown, MouseMove, MouseUp, TouchDown, TouchMove, TouchUp, MouseWheel } kind;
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
