#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/ArtCatalog.h"
#include "engine/render/Sprite.h"
#include "platform/sdl/IconSet.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

#ifndef MURKDELVE_CONTENT_DIR
#define MURKDELVE_CONTENT_DIR "content"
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

Uint8 channel_byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

std::uint32_t rgb_of(Color c) {
    return (std::uint32_t{channel_byte(c.r)} << 16) | (std::uint32_t{channel_byte(c.g)} << 8) |
           channel_byte(c.b);
}

bool is_offscreen_driver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Rotation about the command's centre: canvas angles turn counter-clockwise with y up, SDL's
// clockwise with y down, so the sign flips.
double sdl_angle(float rotation) {
    return -static_cast<double>(rotation);
}

bool is_turned(float rotation) {
    return std::fabs(std::remainder(rotation, 360.f)) > 0.01f;
}

// 0 to 3 when the rotation is a whole number of counter-clockwise quarter turns, else -1.
int quarter_turns(float rotation) {
    const float r = rotation - 360.f * std::floor(rotation / 360.f);
    const int q = static_cast<int>(std::lround(r / 90.f));
    if (std::fabs(r - 90.f * q) > 0.01f) return -1;
    return q % 4;
}

}  // namespace

SdlPlatform::SdlPlatform(const Config& config) : config_(config) {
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

    if (!software_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        software_ = true;
    }
    if (!renderer_) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw std::runtime_error("Cannot create a renderer: " + error);
    }
    SDL_RendererInfo info{};
    info.name = "unknown";
    if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Log::Info(std::string("Renderer: ") + info.name + (vsync_ ? " with vsync" : "") + " on " +
              SDL_GetCurrentVideoDriver());

    if (TTF_Init() != 0) Log::Warning(std::string("Text is off: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);

    sprites_ = std::make_unique<SpriteCache>(renderer_);
    texts_ = std::make_unique<TextCache>(renderer_);
    texts_->Open();
    sprites_->icons().Load(config_.iconsPath.empty() ? std::string(MURKDELVE_CONTENT_DIR) +
                                                           "/node_modules/@iconify-json/game-icons/icons.json"
                                                     : config_.iconsPath);
    sprites_->icons().LoadOwn(config_.ownIconsDir.empty() ? std::string(MURKDELVE_CONTENT_DIR) + "/art/icons"
                                                          : config_.ownIconsDir);
    audio_ = std::make_unique<SdlAudio>();
    if (!config_.windowIcon.empty()) SetWindowIcon(config_.windowIcon);

    UpdateLayout();
    lastTick_ = SDL_GetPerformanceCounter();
}

SdlPlatform::~SdlPlatform() {
    audio_.reset();
    texts_.reset();
    sprites_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

void SdlPlatform::SetWindowIcon(const std::string& path) {
    const ArtEntry* entry = ArtCatalog::Find(path);
    const std::string* body = entry ? sprites_->icons().Body(entry->icon) : nullptr;
    if (!body) return;
    const std::string svg = IconSet::ComposeSvg(*entry, *body, sprites_->icons().viewBoxSize(), 64, 64);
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
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    viewport_.Resize(w, h);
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
                if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_F11 ||
                                          (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
                    ToggleFullscreen();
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
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The bars outside the canvas take a darker shade of the scene's background.
    const Color bar{frame.clearColor.r * 0.5f, frame.clearColor.g * 0.5f, frame.clearColor.b * 0.5f, 1};
    SDL_SetRenderDrawColor(renderer_, channel_byte(bar.r), channel_byte(bar.g), channel_byte(bar.b), 255);
    SDL_RenderClear(renderer_);

    const SDL_Rect canvas{static_cast<int>(std::lround(viewport_.offsetX())),
                          static_cast<int>(std::lround(viewport_.offsetY())),
                          static_cast<int>(std::lround(viewport_.width())),
                          static_cast<int>(std::lround(viewport_.height()))};
    SDL_SetRenderDrawColor(renderer_, channel_byte(frame.clearColor.r), channel_byte(frame.clearColor.g),
                           channel_byte(frame.clearColor.b), 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &canvas);
    // Nothing drawn past the canvas edge shows in the bars.
    SDL_RenderSetClipRect(renderer_, &canvas);
    SDL_Rect clip = canvas;

    for (const DrawCommand& c : frame.commands) {
        if (c.color.a <= 0) continue;
        // A masked command is cut to its mask as well; the clip only changes where it must.
        const SDL_Rect want = c.clipped ? ScreenClip(c.clip, canvas) : canvas;
        if (!SDL_RectEquals(&want, &clip)) {
            clip = want;
            SDL_RenderSetClipRect(renderer_, &clip);
        }
        if (clip.w <= 0 || clip.h <= 0) continue;
        switch (c.kind) {
            case DrawCommand::Kind::Rect:
                DrawRect(c);
                break;
            case DrawCommand::Kind::Sprite:
                DrawSprite(c);
                break;
            case DrawCommand::Kind::Text:
                DrawText(c);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!capturePath_.empty()) Capture();
    SDL_RenderPresent(renderer_);
    sprites_->EndFrame();
    texts_->EndFrame();
    Throttle();
}

void SdlPlatform::Throttle() {
    if (!config_.throttle || config_.fixedFrameDelta > 0) return;
    SDL_DisplayMode mode;
    int hz = 60;
    if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &mode) == 0 &&
        mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    // Some drivers claim vsync and return at once (virtual displays, software GL). With vsync the
    // timer aims a little early so it never costs a refresh; without, it keeps the display's rate.
    const std::uint64_t period = freq / static_cast<std::uint64_t>(hz) * (vsync_ ? 9 : 10) / 10;
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextFrameDue_ == 0 || now > nextFrameDue_ + period) nextFrameDue_ = now;
    nextFrameDue_ += period;
    if (nextFrameDue_ > now) SDL_Delay(static_cast<Uint32>((nextFrameDue_ - now) * 1000 / freq));
}

SDL_Rect SdlPlatform::ScreenClip(const engine::Rect& clip, const SDL_Rect& canvas) const {
    // Canvas y runs up, screen y down: the clip's top edge is its larger y.
    const Vec2 topLeft = viewport_.CanvasToScreen({clip.x, clip.y + clip.h});
    const Vec2 bottomRight = viewport_.CanvasToScreen({clip.x + clip.w, clip.y});
    const SDL_Rect r{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
                     static_cast<int>(std::lround(bottomRight.x - topLeft.x)),
                     static_cast<int>(std::lround(bottomRight.y - topLeft.y))};
    SDL_Rect both{0, 0, 0, 0};
    if (!SDL_IntersectRect(&r, &canvas, &both)) return SDL_Rect{0, 0, 0, 0};
    return both;
}

void SdlPlatform::DrawRect(const DrawCommand& c) {
    SDL_SetRenderDrawColor(renderer_, channel_byte(c.color.r), channel_byte(c.color.g),
                           channel_byte(c.color.b), channel_byte(c.color.a));
    // An opaque fill is a plain copy; blending it costs the software renderer per pixel.
    SDL_SetRenderDrawBlendMode(renderer_, c.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const Vec2 centre = viewport_.CanvasToScreen(c.center);
    const float hw = c.size.x * viewport_.scale() * 0.5f, hh = c.size.y * viewport_.scale() * 0.5f;
    // An empty rectangle (a bar at nothing) covers no pixel; the renderer would still draw a line.
    if (hw * 2 < 0.5f || hh * 2 < 0.5f) return;
    if (!is_turned(c.rotation)) {
        const SDL_FRect r{centre.x - hw, centre.y - hh, hw * 2, hh * 2};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // A turned rectangle is two triangles.
    const float a = Deg2Rad(c.rotation), cs = std::cos(a), sn = std::sin(a);
    const SDL_Color col{channel_byte(c.color.r), channel_byte(c.color.g), channel_byte(c.color.b),
                        channel_byte(c.color.a)};
    SDL_Vertex v[4];
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) {
        // Corners in canvas orientation (y up), turned, then flipped into screen y.
        const float x = corners[i][0] * cs - corners[i][1] * sn, y = corners[i][0] * sn + corners[i][1] * cs;
        v[i] = SDL_Vertex{SDL_FPoint{centre.x + x, centre.y - y}, col, SDL_FPoint{0, 0}};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlPlatform::DrawSprite(const DrawCommand& c) {
    if (!c.sprite) return;
    float w = c.size.x, h = c.size.y;
    if (c.preserveAspect && c.sprite->width() > 0 && c.sprite->height() > 0) {
        // Fitted by magnitude; a mirrored side stays mirrored and mirrors nothing else.
        const float aspect = static_cast<float>(c.sprite->width()) / static_cast<float>(c.sprite->height());
        float fw = std::fabs(w), fh = std::fabs(h);
        if (fw / std::max(fh, 1e-6f) > aspect)
            fw = fh * aspect;
        else
            fh = fw / aspect;
        w = std::copysign(fw, w);
        h = std::copysign(fh, h);
    }
    // Whole pixels, so the cached picture is copied one to one.
    const Vec2 centre = viewport_.CanvasToScreen(c.center);
    const int pw = static_cast<int>(std::lround(std::fabs(w) * viewport_.scale()));
    const int ph = static_cast<int>(std::lround(std::fabs(h) * viewport_.scale()));
    if (pw <= 0 || ph <= 0) return;
    const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
    // A picture turned by whole quarters is drawn from a turned copy, so it is copied, not rotated.
    const int quarter = flip == 0 ? quarter_turns(c.rotation) : -1;
    const SpriteCache::Picture picture =
        sprites_->Get(c.sprite->path(), pw, ph, rgb_of(c.color), std::max(quarter, 0));
    SDL_Texture* texture = picture.texture;
    if (!texture) return;
    SDL_SetTextureColorMod(texture, static_cast<Uint8>(picture.colorMod >> 16),
                           static_cast<Uint8>(picture.colorMod >> 8), static_cast<Uint8>(picture.colorMod));
    SDL_SetTextureAlphaMod(texture, channel_byte(c.color.a));
    // An opaque picture (blend mode none) is blended after all while it fades or turns.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    const bool copied = mode == SDL_BLENDMODE_NONE && channel_byte(c.color.a) == 255 && quarter >= 0;
    if (mode == SDL_BLENDMODE_NONE && !copied) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (quarter >= 0) {
        const int tw = quarter % 2 ? ph : pw, th = quarter % 2 ? pw : ph;
        const SDL_Rect dst{static_cast<int>(std::lround(centre.x - tw * 0.5f)),
                           static_cast<int>(std::lround(centre.y - th * 0.5f)), tw, th};
        SDL_RenderCopy(renderer_, texture, nullptr, &dst);
        if (mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        return;
    }
    // A negative size mirrors the picture.
    const SDL_Rect dst{static_cast<int>(std::lround(centre.x - pw * 0.5f)),
                       static_cast<int>(std::lround(centre.y - ph * 0.5f)), pw, ph};
    SDL_RenderCopyEx(renderer_, texture, nullptr, &dst, sdl_angle(c.rotation), nullptr,
                     static_cast<SDL_RendererFlip>(flip));
    if (mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

void SdlPlatform::DrawText(const DrawCommand& c) {
    if (c.text.empty() || c.fontSize <= 0 || !(c.textScale > 0)) return;
    const float scale = viewport_.scale();
    // A label scaled by its rectangle is set at one of a few sizes at or above the drawn one
    // (four a doubling) and copied smaller, so a growing label opens few font sizes.
    int px = static_cast<int>(std::lround(c.fontSize * scale));
    float shrink = 1;
    if (c.textScale != 1) {
        const float want = c.fontSize * scale * c.textScale;
        if (want < 1) return;
        px = static_cast<int>(std::lround(std::exp2(std::ceil(std::log2(want) * 4) / 4)));
        shrink = want / static_cast<float>(px);
    }
    const int boxW = static_cast<int>(std::lround(c.size.x * scale));
    const int boxH = static_cast<int>(std::lround(c.size.y * scale));
    if (px <= 0) return;
    const int wrap = static_cast<int>(std::lround(static_cast<float>(boxW) / shrink));
    const TextCache::Label label =
        texts_->Get(c.text, c.font, px, rgb_of(c.color), std::max(wrap, 1), c.align);
    if (!label.texture) return;
    const float labelW = static_cast<float>(label.width) * shrink;
    const float labelH = static_cast<float>(label.height) * shrink;

    // Place the label inside its box by the alignment, relative to the box's centre.
    float dx = 0, dy = 0;  // offset of the label's centre from the box's centre, screen pixels
    switch (c.align) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft:
            dx = (labelW - boxW) * 0.5f;
            break;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            dx = (boxW - labelW) * 0.5f;
            break;
        default:
            break;
    }
    switch (c.align) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight:
            dy = (labelH - boxH) * 0.5f;
            break;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            dy = (boxH - labelH) * 0.5f;
            break;
        default:
            break;
    }
    const Vec2 centre = viewport_.CanvasToScreen(c.center);
    SDL_SetTextureAlphaMod(label.texture, channel_byte(c.color.a));
    if (!is_turned(c.rotation) && shrink == 1) {
        const SDL_Rect dst{static_cast<int>(std::lround(centre.x + dx - label.width * 0.5f)),
                           static_cast<int>(std::lround(centre.y + dy - label.height * 0.5f)), label.width,
                           label.height};
        SDL_RenderCopy(renderer_, label.texture, nullptr, &dst);
        return;
    }
    // Turned text turns about its box's centre.
    const float a = Deg2Rad(c.rotation), cs = std::cos(a), sn = std::sin(a);
    const float ox = dx * cs + dy * sn, oy = -dx * sn + dy * cs;
    const SDL_FRect dst{centre.x + ox - labelW * 0.5f, centre.y + oy - labelH * 0.5f, labelW, labelH};
    SDL_RenderCopyExF(renderer_, label.texture, nullptr, &dst, sdl_angle(c.rotation), nullptr, SDL_FLIP_NONE);
}

void SdlPlatform::CaptureNextFrame(const std::string& pngPath) {
    capturePath_ = pngPath;
    captureDone_ = false;
    capturedOk_ = false;
}

void SdlPlatform::Capture() {
    const int w = viewport_.screenWidth(), h = viewport_.screenHeight();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    capturedOk_ =
        shot &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, capturePath_.c_str()) == 0;
    if (!capturedOk_) Log::Error("Cannot save the screenshot " + capturePath_ + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    capturePath_.clear();
    captureDone_ = true;
}

bool SdlPlatform::SpriteExists(const std::string& path, int& width, int& height) {
    const ArtEntry* entry = ArtCatalog::Find(path);
    // Without the icon set the picture can still be sized; it just is not drawn.
    if (!entry || (sprites_->icons().loaded() && !sprites_->icons().Body(entry->icon))) return false;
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
    return texts_->fontPath(style);
}
int SdlPlatform::cachedSprites() const {
    return sprites_->size();
}
int SdlPlatform::cachedTexts() const {
    return texts_->size();
}

std::string SdlPlatform::DefaultDataPath() {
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
