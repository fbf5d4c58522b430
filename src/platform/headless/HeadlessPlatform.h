#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/render/DrawList.h"

namespace platform {

// The backend without window or device: fixed frame time, a 1080 x 1920 screen whose pixels
// are canvas units (y flipped), sprites that exist where the art catalogue maps them, audio
// and opened addresses recorded for tests, pointer events scripted by the caller.
class HeadlessPlatform : public engine::Platform {
  public:
    static constexpr float kFrameDelta = 1.f / 60.f;
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    HeadlessPlatform();
    ~HeadlessPlatform() override;

    bool PollEvents(std::vector<engine::RawPointerEvent>& out) override;
    float FrameDelta() override { return kFrameDelta; }
    bool fixedFrames() const override { return fixedFrames_; }
    // A run that carries on while work goes on elsewhere, as one on the real clock does.
    void SetFixedFrames(bool fixed) { fixedFrames_ = fixed; }
    void Present(const engine::DrawList& frame) override;
    bool presentsFrames() const override { return presenting_; }
    // Off: no frame is built or kept (a run that nobody looks at, such as the simulator's).
    void SetPresenting(bool presenting) { presenting_ = presenting; }

    int screenWidth() const override { return kWidth; }
    int screenHeight() const override { return kHeight; }
    engine::Vec2 ScreenToCanvas(engine::Vec2 screen) const override { return {screen.x, kHeight - screen.y}; }
    engine::Vec2 CanvasToScreen(engine::Vec2 canvas) const { return {canvas.x, kHeight - canvas.y}; }

    bool SpriteExists(const std::string& path, int& width, int& height) override;
    // Keeps the list for a test to look at.
    void PrepareHidden(const engine::DrawList& hidden) override {
        lastHidden_ = hidden;
        ++hiddenLists_;
        listedAfter_.push_back(frames_);
    }
    void PrepareSprite(const std::string& path, engine::Vec2 canvasSize, bool preserveAspect,
                       engine::Color tint) override;

    void AudioPlay(int sourceId, const engine::AudioClip* clip, float volume, bool loop) override;
    void AudioStop(int sourceId) override;
    void AudioSetVolume(int sourceId, float volume) override;
    bool AudioIsPlaying(int sourceId) const override;

    // A fresh temporary folder, made on first use and removed with the backend.
    std::string DefaultDataPath() override;
    bool OpenURL(const std::string& url) override;

    // Scripting: events delivered by the next PollEvents.
    void Push(engine::RawPointerEvent event) { pending_.push_back(event); }

    // What a test can look at.
    struct Playing {
        std::string clip;
        float volume = 1;
        bool loop = false;
        double startedAt = 0;
        double length = 0;
    };
    // The clip a source plays now, or nullptr.
    const Playing* playing(int sourceId) const;
    const std::vector<std::string>& openedUrls() const { return urls_; }
    // The pictures asked to be got ready ahead of their first frame, in order.
    struct Prepared {
        std::string path;
        engine::Vec2 canvasSize;
        bool preserveAspect = false;
        engine::Color tint;
    };
    const std::vector<Prepared>& preparedSprites() const { return prepared_; }
    const engine::DrawList& lastFrame() const { return lastFrame_; }
    int framesPresented() const { return frames_; }
    // The last list of hidden pictures handed ahead, and how many lists came.
    const engine::DrawList& lastHidden() const { return lastHidden_; }
    int hiddenLists() const { return hiddenLists_; }
    // For each list, the frames presented before it came.
    const std::vector<int>& hiddenListedAfter() const { return listedAfter_; }
    // Seconds of frames polled so far (the clock non-looping clips end by).
    double clock() const { return clock_; }

  private:
    bool fixedFrames_ = true;
    bool presenting_ = true;
    std::vector<engine::RawPointerEvent> pending_;
    std::map<int, Playing> audio_;
    std::vector<std::string> urls_;
    std::vector<Prepared> prepared_;
    engine::DrawList lastFrame_, lastHidden_;
    int frames_ = 0;
    int hiddenLists_ = 0;
    std::vector<int> listedAfter_;
    double clock_ = 0;
    std::string dataPath_;
};

}  // namespace platform
