#pragma once
#include <functional>
#include <memory>

#include "app/murkdelve/InputScript.h"
#include "engine/core/Platform.h"

namespace app {

// A backend that plays an input script on top of another one: each frame it passes on the real
// device's events, then adds the script's actions that have come due, as mouse events in screen
// pixels, so that they go through the engine's ordinary pointer routing.
class ScriptedPlatform : public engine::Platform {
  public:
    // Maps a canvas point (origin lower-left, y up) to the inner backend's screen pixels.
    using CanvasToScreen = std::function<engine::Vec2(engine::Vec2)>;

    ScriptedPlatform(std::unique_ptr<engine::Platform> inner, InputScript script, CanvasToScreen toScreen);

    // An action is delivered in the first frame that starts at or after its time.
    bool PollEvents(std::vector<engine::RawPointerEvent>& out) override;
    float FrameDelta() override;
    bool fixedFrames() const override { return inner_->fixedFrames(); }
    void Present(const engine::DrawList& frame) override { inner_->Present(frame); }

    int screenWidth() const override { return inner_->screenWidth(); }
    int screenHeight() const override { return inner_->screenHeight(); }
    engine::Vec2 ScreenToCanvas(engine::Vec2 screen) const override { return inner_->ScreenToCanvas(screen); }

    bool SpriteExists(const std::string& path, int& width, int& height) override {
        return inner_->SpriteExists(path, width, height);
    }
    void PrepareSprite(const std::string& path, engine::Vec2 canvasSize, bool preserveAspect,
                       engine::Color tint) override {
        inner_->PrepareSprite(path, canvasSize, preserveAspect, tint);
    }

    void AudioPlay(int sourceId, const engine::AudioClip* clip, float volume, bool loop) override {
        inner_->AudioPlay(sourceId, clip, volume, loop);
    }
    void AudioStop(int sourceId) override { inner_->AudioStop(sourceId); }
    void AudioSetVolume(int sourceId, float volume) override { inner_->AudioSetVolume(sourceId, volume); }
    bool AudioIsPlaying(int sourceId) const override { return inner_->AudioIsPlaying(sourceId); }

    std::string DefaultDataPath() override { return inner_->DefaultDataPath(); }
    bool OpenURL(const std::string& url) override { return inner_->OpenURL(url); }

    engine::Platform& inner() { return *inner_; }
    // Game seconds of the frames run so far.
    double clock() const { return clock_; }

  private:
    std::unique_ptr<engine::Platform> inner_;
    InputScript script_;
    CanvasToScreen toScreen_;
    double clock_ = 0;
    engine::Vec2 pointer_{};  // where the scripted pointer is, in screen pixels
};

}  // namespace app
