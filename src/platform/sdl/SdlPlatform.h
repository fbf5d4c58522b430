#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/CanvasViewport.h"

struct SDL_Window;

namespace platform {

class FrameRenderer;
class SdlAudio;

// The windowed backend: an SDL window in portrait with the canvas letterboxed into it, the SDL
// 2D renderer (the software one when offscreen), SDL_ttf text, icon-set sprites, the mixer.
class SdlPlatform : public engine::Platform {
  public:
    struct Config {
        int windowWidth = 540;
        int windowHeight = 960;
        bool fullscreen = false;
        // Seconds per frame regardless of the clock (screenshots); 0 follows the clock.
        float fixedFrameDelta = 0;
        // Without vsync, sleep to the display's rate instead of running flat out.
        bool throttle = true;
        // The icons to read (the gathered few, or the whole set's icons.json); empty: the few this
        // build gathered, or the whole set when those do not cover the art picks.
        std::string iconsPath;
        // The icons file `iconsRead` was read from, and its JSON (null: not read yet); the file is
        // not read again when it is the one to read.
        std::string iconsReadFrom;
        std::shared_ptr<const nlohmann::json> iconsRead;
        // The game's own pictures (NAME.svg); empty: the content folder's art/icons.
        std::string ownIconsDir;
        // The art path whose picture becomes the window's icon (none when empty or unmapped).
        std::string windowIcon;
    };

    // Opens the window, renderer, fonts and audio; throws std::runtime_error when SDL cannot
    // give a window or renderer.
    explicit SdlPlatform(Config config);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool PollEvents(std::vector<engine::RawPointerEvent>& out) override;
    float FrameDelta() override;
    bool fixedFrames() const override { return config_.fixedFrameDelta > 0; }
    void Present(const engine::DrawList& frame) override;

    int screenWidth() const override { return viewport_.screenWidth(); }
    int screenHeight() const override { return viewport_.screenHeight(); }
    engine::Vec2 ScreenToCanvas(engine::Vec2 screen) const override {
        return viewport_.ScreenToCanvas(screen);
    }

    bool SpriteExists(const std::string& path, int& width, int& height) override;
    void PrepareSprite(const std::string& path, engine::Vec2 canvasSize, bool preserveAspect,
                       engine::Color tint) override;
    void PrepareHidden(const engine::DrawList& hidden) override;
    void SceneStarts() override;

    void AudioPlay(int sourceId, const engine::AudioClip* clip, float volume, bool loop) override;
    void AudioStop(int sourceId) override;
    void AudioSetVolume(int sourceId, float volume) override;
    bool AudioIsPlaying(int sourceId) const override;

    std::string DefaultDataPath() override;
    // The player's own folder for the game's files, known before any window opens.
    static std::string PreferenceFolder();
    bool OpenURL(const std::string& url) override;

    // The next presented frame is drawn whole, nothing taken from the one before.
    void RedrawWhole();
    // The window's picture: what the last frame drew, and a switch to whole frames only.
    FrameRenderer& frames() { return *frames_; }

    // Saves the next presented frame as a PNG; capturedOk() tells how it went.
    void CaptureNextFrame(const std::string& pngPath);
    bool captureDone() const { return captureDone_; }
    bool capturedOk() const { return capturedOk_; }

    const CanvasViewport& viewport() const { return viewport_; }
    bool softwareRenderer() const { return software_; }
    const std::string& fontPath(engine::FontStyle style) const;
    int cachedSprites() const;
    int cachedTexts() const;
    bool hasAudioDevice() const;

    // Whether a web address may be handed to the system's opener (http and https only).
    static bool IsOpenableURL(const std::string& url);

  private:
    void UpdateLayout();
    void SetWindowIcon(const std::string& path);
    // Sleeps to the display's rate; `shown` tells whether the frame went to the window.
    void Throttle(bool shown);
    int FingerIndex(std::int64_t fingerId, bool release);
    // Lets go of every held press (the window lost the pointer), so no drag stays held forever.
    void ReleaseAll(std::vector<engine::RawPointerEvent>& out);
    void ToggleFullscreen();

    Config config_;
    SDL_Window* window_ = nullptr;
    bool software_ = false;
    bool vsync_ = false;
    bool minimised_ = false;
    bool wentDown_ = false;      // hidden or minimised since the clock last started afresh
    bool hiddenPaused_ = false;  // the sound is paused for a hidden page
    CanvasViewport viewport_;
    std::unique_ptr<FrameRenderer> frames_;
    std::unique_ptr<SdlAudio> audio_;
    std::uint64_t lastTick_ = 0;
    std::uint64_t nextFrameDue_ = 0;
    std::unordered_map<std::int64_t, int> fingers_;
    std::unordered_map<int, engine::Vec2> fingerAt_;  // where each held finger was last seen
    bool mouseHeld_ = false;
    engine::Vec2 mouseAt_{};
    int nextFinger_ = 1;
    std::string capturePath_;
    bool captureDone_ = false;
    bool capturedOk_ = false;
};

}  // namespace platform
