#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneLoad.h"
#include "engine/render/ArtCatalog.h"
#include "engine/render/Sprite.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/IconSet.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

#ifndef MURKDELVE_CONTENT_DIR
#define MURKDELVE_CONTENT_DIR "content"
#endif
#ifndef MURKDELVE_ICONS_USED
#define MURKDELVE_ICONS_USED ""
#endif

namespace platform {

using engine::ArtCatalog;
using engine::ArtEntry;
using engine::AudioClip;
using engine::Color;
using engine::Deg2Rad;
using engine::DrawCommand;
using engine::DrawList;
using engine::FontStyle;
using engine::Log;
using engine::RawPointerEvent;
using engine::TextAlign;
using engine::Vec2;

namespace {

bool is_offscreen_driver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

SdlPlatform::SdlPlatform(Config config) : config_(std::move(config)) {
    // The icon set (a few hundred kilobytes of JSON) is read on a helper thread while SDL opens
    // the window, unless the start read it already; what the reading has to say is said once it
    // is taken, on this thread.
    const std::string firstIcons =
        config_.iconsPath.empty() ? std::string(MURKDELVE_ICONS_USED) : config_.iconsPath;
    std::shared_ptr<const nlohmann::json> readAlready = std::move(config_.iconsRead);
    if (config_.iconsReadFrom != firstIcons) readAlready.reset();
#ifdef __EMSCRIPTEN__
    constexpr std::launch kRead = std::launch::deferred;  // the browser build has no threads
#else
    constexpr std::launch kRead = std::launch::async;
#endif
    std::future<IconSet> iconsRead = std::async(kRead, [firstIcons, readAlready]() mutable {
        IconSet set;
        if (readAlready)
            set.LoadDocument(*readAlready, firstIcons, true);
        else
            set.Load(firstIcons, true);
        readAlready.reset();  // the read JSON is let go here, off the frame thread
        return set;
    });
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A finger is reported as a finger, and the mouse as the mouse: no synthetic copies.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());

    software_ = is_offscreen_driver(SDL_GetCurrentVideoDriver());
    // Offscreen, the framebuffer copy through OpenGL costs start-up time and every present.
    if (software_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Murkdelve", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(config_.windowWidth, 1), std::max(config_.windowHeight, 1), flags);
    if (!window_) {
        std::string error = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("Cannot open the window: " + error);
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);

    try {
        frames_ = std::make_unique<FrameRenderer>(window_, software_);
    } catch (const std::runtime_error&) {
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw;
    }
    software_ = frames_->software();
    vsync_ = frames_->vsync();
    Log::Info("Renderer: " + frames_->name() + (vsync_ ? " with vsync" : "") + " on " +
              SDL_GetCurrentVideoDriver());

    if (TTF_Init() != 0) Log::Warning(std::string("Text is off: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);

    frames_->texts().Open();
    // On the real clock a frame never waits for a picture painted ahead; frames of a fixed time
    // take it on a set frame, so that they show the same every run.
    frames_->sprites().TakePaintsWhenReady(config_.fixedFrameDelta <= 0);
    IconSet& icons = frames_->sprites().icons();
    const std::string own =
        config_.ownIconsDir.empty() ? std::string(MURKDELVE_CONTENT_DIR) + "/art/icons" : config_.ownIconsDir;
    icons = iconsRead.get();
    if (!config_.iconsPath.empty()) {
        if (!icons.loaded()) icons.Load(config_.iconsPath);  // says why there is no set
        icons.LoadOwn(own);
    } else {
        const bool gathered = icons.loaded();
        icons.LoadOwn(own);
        // Without the icons gathered at build time, or with art picks newer than them, the whole set.
        if (!gathered || !icons.Covers(ArtCatalog::Icons()))
            icons.Load(std::string(MURKDELVE_CONTENT_DIR) +
                       "/node_modules/@iconify-json/game-icons/icons.json");
    }
    audio_ = std::make_unique<SdlAudio>();
    if (!config_.windowIcon.empty()) SetWindowIcon(config_.windowIcon);

    UpdateLayout();
    lastTick_ = SDL_GetPerformanceCounter();
}

SdlPlatform::~SdlPlatform() {
    audio_.reset();
    frames_.reset();
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

void SdlPlatform::SetWindowIcon(const std::string& path) {
    const ArtEntry* entry = ArtCatalog::Find(path);
    IconSet& icons = frames_->sprites().icons();
    const std::string* body = entry ? icons.Body(entry->icon) : nullptr;
    if (!body) return;
    const std::string svg = IconSet::ComposeSvg(*entry, *body, icons.viewBoxSize(), 64, 64);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return;
    if (SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 64, 64)) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    SDL_RWclose(rw);
}

void SdlPlatform::UpdateLayout() {
    int w = 0, h = 0;
    frames_->OutputSize(w, h);
    viewport_.Resize(w, h);
}

void SdlPlatform::RedrawWhole() {
    frames_->RedrawWhole();
}

int SdlPlatform::FingerIndex(std::int64_t fingerId, bool release) {
    auto it = fingers_.find(fingerId);
    int index;
    if (it == fingers_.end()) {
        index = nextFinger_++;
        if (!release) fingers_[fingerId] = index;
    } else {
        index = it->second;
        if (release) fingers_.erase(it);
    }
    if (fingers_.empty()) nextFinger_ = 1;
    return index;
}

void SdlPlatform::ReleaseAll(std::vector<RawPointerEvent>& out) {
    if (mouseHeld_) {
        mouseHeld_ = false;
        SDL_CaptureMouse(SDL_FALSE);
        out.push_back({RawPointerEvent::Kind::MouseUp, 0, mouseAt_});
    }
    for (auto& [finger, at] : fingerAt_) out.push_back({RawPointerEvent::Kind::TouchUp, finger, at});
    fingerAt_.clear();
}

void SdlPlatform::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateLayout();
}

bool SdlPlatform::PollEvents(std::vector<RawPointerEvent>& out) {
    bool open = true;
    // Mouse and window coordinates are in window points; the canvas is laid out in pixels.
    auto to_pixels = [this](int x, int y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        return Vec2{x * static_cast<float>(viewport_.screenWidth()) / std::max(ww, 1),
                    y * static_cast<float>(viewport_.screenHeight()) / std::max(wh, 1)};
    };
    auto handle = [&](const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateLayout();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        minimised_ = true;
                        wentDown_ = true;
                        ReleaseAll(out);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        ReleaseAll(out);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_EXPOSED:
                        minimised_ = false;
                        // The window system may have lost what the window showed.
                        frames_->RedrawWhole();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (down == mouseHeld_) break;  // a release already sent for a lost press
                mouseHeld_ = down;
                mouseAt_ = to_pixels(e.button.x, e.button.y);
                // A drag that leaves the window still ends with its release.
                SDL_CaptureMouse(down ? SDL_TRUE : SDL_FALSE);
                out.push_back(
                    {down ? RawPointerEvent::Kind::MouseDown : RawPointerEvent::Kind::MouseUp, 0, mouseAt_});
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                mouseAt_ = to_pixels(e.motion.x, e.motion.y);
                out.push_back({RawPointerEvent::Kind::MouseMove, 0, mouseAt_});
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // Some devices report the wheel turned the other way ("natural" scrolling).
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                mouseAt_ = to_pixels(e.wheel.mouseX, e.wheel.mouseY);
                out.push_back({RawPointerEvent::Kind::MouseWheel, 0, mouseAt_,
                               Vec2{e.wheel.preciseX * flip, e.wheel.preciseY * flip}});
                break;
            }
            case SDL_KEYDOWN:
                // A held key repeats; only its first press counts.
                if (e.key.repeat != 0) break;
                if (e.key.keysym.sym == SDLK_F11 ||
                    (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                    ToggleFullscreen();
                // The phone's Back key, and Escape where a keyboard stands in for it.
                else if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                         e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                    out.push_back({RawPointerEvent::Kind::Back});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Vec2 at{e.tfinger.x * viewport_.screenWidth(), e.tfinger.y * viewport_.screenHeight()};
                const auto kind = e.type == SDL_FINGERDOWN ? RawPointerEvent::Kind::TouchDown
                                  : e.type == SDL_FINGERUP ? RawPointerEvent::Kind::TouchUp
                                                           : RawPointerEvent::Kind::TouchMove;
                const int finger = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERUP);
                if (kind == RawPointerEvent::Kind::TouchUp) {
                    if (!fingerAt_.erase(finger)) break;  // already let go
                } else if (kind == RawPointerEvent::Kind::TouchDown || fingerAt_.count(finger)) {
                    fingerAt_[finger] = at;
                } else {
                    break;  // the rest of a touch that was let go
                }
                out.push_back({kind, finger, at});
                break;
            }
            default:
                break;
        }
    };

    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
#ifdef __EMSCRIPTEN__
    // A page cannot wait on its events: the browser stops its frames while the tab is hidden, and
    // the clock starts afresh when it shows again, so the game's time stands still meanwhile.
    if (minimised_ != hiddenPaused_) {
        hiddenPaused_ = minimised_;
        audio_->SetPaused(minimised_);
    }
    if (wentDown_) {
        // Both the hiding and the showing may come in one poll, after the hidden time.
        wentDown_ = minimised_;
        lastTick_ = SDL_GetPerformanceCounter();
        nextFrameDue_ = 0;
    }
    return open;
#endif
    if (minimised_ && open) {
        // Nothing is drawn or timed while the window is down: sleep on the event queue.
        audio_->SetPaused(true);
        while (minimised_ && open && SDL_WaitEvent(&e)) handle(e);
        audio_->SetPaused(false);
        lastTick_ = SDL_GetPerformanceCounter();
        nextFrameDue_ = 0;
    }
    return open;
}

float SdlPlatform::FrameDelta() {
    if (config_.fixedFrameDelta > 0) return config_.fixedFrameDelta;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - lastTick_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTick_ = now;
    // A stall (a drag of the window, a debugger) counts as one long frame, not a jump in time.
    return static_cast<float>(std::clamp(seconds, 0.0, 0.1));
}

void SdlPlatform::Present(const DrawList& frame) {
    // The output size is asked every frame: a size change may come before or without its event.
    UpdateLayout();
    bool captured = false;
    frames_->Present(frame, viewport_, capturePath_, captured);
    if (!capturePath_.empty()) {
        capturedOk_ = captured;
        captureDone_ = true;
        capturePath_.clear();
    }
    frames_->EndFrame();
    Throttle(frames_->lastFrame().shown);
}

void SdlPlatform::Throttle(bool shown) {
    if (!config_.throttle || config_.fixedFrameDelta > 0) return;
    // While a scene loads its frames follow each other after a short pause, not at the display's
    // rate: the load is waited for, not the display, and the helper threads it waits on still get
    // the processor.
    if (engine::SceneLoadUnderway()) {
        nextFrameDue_ = 0;
        SDL_Delay(1);
        return;
    }
    SDL_DisplayMode mode;
    int hz = 60;
    if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &mode) == 0 &&
        mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    // Some drivers claim vsync and return at once (virtual displays, software GL). With vsync the
    // timer aims a little early so it never costs a refresh; without, it keeps the display's rate.
    // A frame that showed nothing did not wait for the display either.
    const std::uint64_t period = freq / static_cast<std::uint64_t>(hz) * (vsync_ && shown ? 9 : 10) / 10;
    std::uint64_t now = SDL_GetPerformanceCounter();
    // A frame that ran past its time (a scene coming up) is followed at once, not a period later.
    if (nextFrameDue_ == 0 || now > nextFrameDue_ + period)
        nextFrameDue_ = now;
    else
        nextFrameDue_ += period;
    if (nextFrameDue_ > now) SDL_Delay(static_cast<Uint32>((nextFrameDue_ - now) * 1000 / freq));
}

void SdlPlatform::CaptureNextFrame(const std::string& pngPath) {
    capturePath_ = pngPath;
    captureDone_ = false;
    capturedOk_ = false;
}

void SdlPlatform::PrepareSprite(const std::string& path, Vec2 canvasSize, bool preserveAspect, Color tint) {
    UpdateLayout();
    frames_->PrepareSprite(path, canvasSize, preserveAspect, tint, viewport_);
}

void SdlPlatform::SceneStarts() {
    frames_->sprites().DropKept();
}

void SdlPlatform::PrepareHidden(const engine::DrawList& hidden) {
    UpdateLayout();
    frames_->PrepareHidden(hidden, viewport_);
}

bool SdlPlatform::SpriteExists(const std::string& path, int& width, int& height) {
    const ArtEntry* entry = ArtCatalog::Find(path);
    // Without the icon set the picture can still be sized; it just is not drawn.
    const IconSet& icons = frames_->sprites().icons();
    if (!entry || (icons.loaded() && !icons.Body(entry->icon))) return false;
    width = entry->width;
    height = entry->height;
    return true;
}

void SdlPlatform::AudioPlay(int sourceId, const AudioClip* clip, float volume, bool loop) {
    audio_->Play(sourceId, clip, volume, loop);
}
void SdlPlatform::AudioStop(int sourceId) {
    audio_->Stop(sourceId);
}
void SdlPlatform::AudioSetVolume(int sourceId, float volume) {
    audio_->SetVolume(sourceId, volume);
}
bool SdlPlatform::AudioIsPlaying(int sourceId) const {
    return audio_->IsPlaying(sourceId);
}
bool SdlPlatform::hasAudioDevice() const {
    return audio_->hasDevice();
}

const std::string& SdlPlatform::fontPath(FontStyle style) const {
    return frames_->texts().fontPath(style);
}
int SdlPlatform::cachedSprites() const {
    return frames_->sprites().size();
}
int SdlPlatform::cachedTexts() const {
    return frames_->texts().size();
}

std::string SdlPlatform::DefaultDataPath() {
    return PreferenceFolder();
}

std::string SdlPlatform::PreferenceFolder() {
    char* pref = SDL_GetPrefPath("Murkdelve", "Murkdelve");
    if (!pref) return ".";
    std::string path = pref;
    SDL_free(pref);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool SdlPlatform::IsOpenableURL(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0 && url.size() > std::strlen(p); };
    if (!starts("https://") && !starts("http://")) return false;
    // No control characters or spaces: the address goes to the opener as one argument.
    return std::none_of(url.begin(), url.end(),
                        [](char ch) { return static_cast<unsigned char>(ch) <= ' ' || ch == 0x7f; });
}

bool SdlPlatform::OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        Log::Warning("Refusing to open the address " + url);
        return false;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace platform
