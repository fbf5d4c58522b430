/*
 * Wraps one engine backend in another: each override hands its arguments to the owned inner
 * backend and returns that one's answer unchanged. A subclass overrides just the calls it wants to
 * alter and reaches the wrapped backend through inner(). Wrappers can be stacked, since the inner
 * backend may itself be a wrapper. A virtual method added to engine::Platform with a default body
 * needs a forward here too, or the default would run in place of the inner backend's version.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Platform.h"

namespace app {

// A backend on top of another one that passes every call through; the script player, the
// recorder and the replay each change the few calls they are about.
class ForwardingPlatform : public engine::Platform {
  public:
    // Takes ownership of `inner`, which must not be null: the forwards dereference it without a
    // check.
    explicit ForwardingPlatform(std::unique_ptr<engine::Platform> inner) : inner_(std::move(inner)) {}

    // The caller's vector goes straight to the inner backend, so a subclass can call this first
    // and then add to or change the events in it.
    bool PollEvents(std::vector<engine::RawPointerEvent>& out) override { return inner_->PollEvents(out); }
    float FrameDelta() override { return inner_->FrameDelta(); }
    bool fixedFrames() const override { return inner_->fixedFrames(); }
    float LoadStepPart(float reported, const std::function<float()>& ask) override {
        return inner_->LoadStepPart(reported, ask);
    }
    void Present(const engine::DrawList& frame) override { inner_->Present(frame); }
    bool presentsFrames() const override { return inner_->presentsFrames(); }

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
    void PrepareHidden(const engine::DrawList& hidden) override { inner_->PrepareHidden(hidden); }
    void SceneStarts() override { inner_->SceneStarts(); }

    void AudioPlay(int sourceId, const engine::AudioClip* clip, float volume, bool loop) override {
        inner_->AudioPlay(sourceId, clip, volume, loop);
    }
    void AudioStop(int sourceId) override { inner_->AudioStop(sourceId); }
    void AudioSetVolume(int sourceId, float volume) override { inner_->AudioSetVolume(sourceId, volume); }
    bool AudioIsPlaying(int sourceId) const override { return inner_->AudioIsPlaying(sourceId); }

    std::string DefaultDataPath() override { return inner_->DefaultDataPath(); }
    bool OpenURL(const std::string& url) override { return inner_->OpenURL(url); }

    // Calls made through this go past the overrides of the wrapper itself. The reference stays
    // valid only as long as the wrapper lives.
    engine::Platform& inner() { return *inner_; }
    const engine::Platform& inner() const { return *inner_; }

  private:
    std::unique_ptr<engine::Platform> inner_;
};

}  // namespace app
