#include "platform/sdl/FrameRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/ArtCatalog.h"
#include "engine/render/Sprite.h"
#include "platform/sdl/FadedCopy.h"
#include "platform/sdl/FrameDiff.h"
#include "platform/sdl/RowWorkers.h"
#include "platform/sdl/SharedBlit.h"
#include "platform/sdl/SmoothStretch.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace platform {

using engine::Color;
using engine::Deg2Rad;
using engine::DrawCommand;
using engine::DrawList;
using engine::Log;
using engine::TextAlign;
using engine::Vec2;

namespace {

// The underlay is built when the part of the redrawn area over the still operations is at
// least this share of the screen, and dropped after this many frames without use.
constexpr double kUnderlayShare = 0.2;
constexpr int kUnderlayIdleFrames = 120;
// A group's pieces that moved less than this (canvas units, degrees) have not moved.
constexpr float kGroupTolerance = 0.01f;
constexpr int kMaxGroupSide = 4096;
// Turned pictures of at least this many pixels are turned by the renderer's own turn.
constexpr long long kOwnTurnPixels = 1 << 16;
// Pixel jobs at least this large are shared among a few helper threads.
constexpr long long kSharedJobPixels = 1 << 16;
constexpr unsigned kMaxHelpers = 3;
// Frames a group stays at rest before memory for its turn is made.
constexpr int kWarmAfterFrames = 120;

Uint8 channel_byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

std::uint32_t rgb_of(Color c) {
    return (std::uint32_t{channel_byte(c.r)} << 16) | (std::uint32_t{channel_byte(c.g)} << 8) |
           channel_byte(c.b);
}

std::uint32_t packed(const std::uint8_t (&c)[3]) {
    return (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
}

// Rotation about the command's centre: canvas angles turn counter-clockwise with y up, SDL's
// clockwise with y down, so the sign flips.
float sdl_angle(float rotation) {
    return -rotation;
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

// The pixels a picture at (x, y, w, h) turned about its centre may touch, with room for the
// renderer's rounding of the turned picture's size.
PixelRect turned_bounds(float x, float y, float w, float h, float degrees) {
    const float a = Deg2Rad(degrees), c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    const float hx = w * 0.5f * c + h * 0.5f * s, hy = w * 0.5f * s + h * 0.5f * c;
    const int l = static_cast<int>(std::floor(cx - hx)) - 2, t = static_cast<int>(std::floor(cy - hy)) - 2;
    return {l, t, static_cast<int>(std::ceil(cx + hx)) + 2 - l, static_cast<int>(std::ceil(cy + hy)) + 2 - t};
}

// A masked command's clip in whole screen pixels, within the canvas (empty: nothing shows).
PixelRect screen_clip(const DrawCommand& c, const CanvasViewport& viewport, const PixelRect& canvas) {
    const Vec2 topLeft = viewport.CanvasToScreen({c.clip.x, c.clip.y + c.clip.h});
    const Vec2 bottomRight = viewport.CanvasToScreen({c.clip.x + c.clip.w, c.clip.y});
    const PixelRect r{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
                      static_cast<int>(std::lround(bottomRight.x - topLeft.x)),
                      static_cast<int>(std::lround(bottomRight.y - topLeft.y))};
    return r.Intersect(canvas);
}

// How a sprite command's picture is drawn: its size in whole pixels (so the cached picture is
// copied one to one), its mirroring and its whole quarter turns (-1 when turned otherwise).
struct PictureSize {
    int width = 0, height = 0, flip = 0, quarter = -1;
    float w = 0, h = 0;  // canvas size after keeping the aspect, signed
};

bool picture_size(const DrawCommand& c, float scale, PictureSize& out) {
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
    out.w = w;
    out.h = h;
    out.width = static_cast<int>(std::lround(std::fabs(w) * scale));
    out.height = static_cast<int>(std::lround(std::fabs(h) * scale));
    if (out.width <= 0 || out.height <= 0) return false;
    out.flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
    // A picture turned by whole quarters is drawn from a turned copy, so it is copied, not rotated.
    out.quarter = out.flip == 0 ? quarter_turns(c.rotation) : -1;
    return true;
}

// The parts of `a` outside `b`: at most four rectangles.
void subtract(const PixelRect& a, const PixelRect& b, std::vector<PixelRect>& out) {
    const PixelRect i = a.Intersect(b);
    if (i.empty()) {
        out.push_back(a);
        return;
    }
    if (i.y > a.y) out.push_back({a.x, a.y, a.w, i.y - a.y});
    if (i.bottom() < a.bottom()) out.push_back({a.x, i.bottom(), a.w, a.bottom() - i.bottom()});
    if (i.x > a.x) out.push_back({a.x, i.y, i.x - a.x, i.h});
    if (i.right() < a.right()) out.push_back({i.right(), i.y, a.right() - i.right(), i.h});
}

SDL_Rect sdl_rect(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

bool near(float a, float b) {
    return std::fabs(a - b) <= kGroupTolerance;
}

// Whether two commands of a group draw the same, up to a movement too small to see.
bool same_piece(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.sprite == b.sprite && a.preserveAspect == b.preserveAspect &&
           a.text == b.text && a.fontSize == b.fontSize && a.font == b.font && a.align == b.align &&
           a.color == b.color && near(a.center.x, b.center.x) && near(a.center.y, b.center.y) &&
           near(a.size.x, b.size.x) && near(a.size.y, b.size.y) && near(a.rotation, b.rotation);
}

}  // namespace

// A group drawn as one picture: its pieces as they stood unturned when it was composed.
struct FrameRenderer::Group {
    std::vector<DrawCommand> pieces;
    int quarter = 0;  // the quarter turn the pieces are composed at, kept through one turn
    float scale = 0, offsetX = 0, offsetY = 0;
    PixelRect place{};
    TurnedPicture picture;
    std::uint64_t id = 0;
    bool used = false;
};

FrameRenderer::FrameRenderer(SDL_Window* window, bool software) : window_(window) {
    if (!software) {
        renderer_ = SDL_CreateRenderer(
            window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (renderer_) {
        SDL_RendererInfo info{};
        info.name = "unknown";
        SDL_GetRendererInfo(renderer_, &info);
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
        name_ = info.name;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else {
        software_ = true;
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) OpenSoftware(surface);
        if (!renderer_) throw std::runtime_error(std::string("Cannot create a renderer: ") + SDL_GetError());
    }
    sprites_ = std::make_unique<SpriteCache>(renderer_);
    texts_ = std::make_unique<TextCache>(renderer_);
}

FrameRenderer::~FrameRenderer() {
    workers_.reset();
    DropPictures();
    texts_.reset();
    sprites_.reset();
    if (underlay_) SDL_FreeSurface(underlay_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void FrameRenderer::OpenSoftware(SDL_Surface* surface) {
    surface_ = surface;
    renderer_ = SDL_CreateSoftwareRenderer(surface);
    width_ = surface->w;
    height_ = surface->h;
    name_ = "software";
    vsync_ = false;
    targets_ = true;
    const Uint32 f = surface->format->format;
    turnsPictures_ = f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888;
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void FrameRenderer::DropPictures() {
    groups_.clear();
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    if (sprites_) sprites_->Clear();
    if (texts_) texts_->Clear();
    last_.clear();
    underlayValid_ = false;
}

void FrameRenderer::OutputSize(int& width, int& height) {
    if (software_) {
        // A new window size brings a new surface: the renderer drawing into the old one goes, and
        // its pictures with it.
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (s && (s != surface_ || s->w != width_ || s->h != height_)) {
            DropPictures();
            SDL_DestroyRenderer(renderer_);
            OpenSoftware(s);
            sprites_->Reset(renderer_);
            texts_->Reset(renderer_);
            if (underlay_) SDL_FreeSurface(underlay_);
            underlay_ = nullptr;
            redrawWhole_ = true;
        }
    } else {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (w != width_ || h != height_) {
            if (kept_) SDL_DestroyTexture(kept_);
            kept_ = nullptr;
            width_ = w;
            height_ = h;
            redrawWhole_ = true;
        }
    }
    width = width_;
    height = height_;
}

void FrameRenderer::PrepareSprite(const std::string& path, Vec2 canvasSize, bool preserveAspect, Color tint,
                                  const CanvasViewport& viewport) {
    const engine::ArtEntry* entry = engine::ArtCatalog::Find(path);
    if (!entry) return;
    const engine::Sprite sprite(path, entry->width, entry->height);
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = &sprite;
    c.size = canvasSize;
    c.preserveAspect = preserveAspect;
    c.color = tint;
    PictureSize size;
    if (picture_size(c, viewport.scale(), size))
        sprites_->Prepare({path, size.width, size.height, rgb_of(tint), std::max(size.quarter, 0)});
}

void FrameRenderer::PrepareHidden(const DrawList& hidden, const CanvasViewport& viewport) {
    std::vector<SpriteCache::Want> wants;
    for (const DrawCommand& c : hidden.commands) {
        PictureSize size;
        if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || !picture_size(c, viewport.scale(), size))
            continue;
        // A large picture turning is made for the renderer's own turn, at another size.
        if (size.quarter < 0) continue;
        wants.push_back({c.sprite->path(), size.width, size.height, rgb_of(c.color), size.quarter});
    }
    sprites_->PrepareHidden(wants);
}

void FrameRenderer::EndFrame() {
    sprites_->EndFrame();
    texts_->EndFrame();
}

// ---- from commands to operations ----

void FrameRenderer::Resolve(const DrawList& frame, const CanvasViewport& viewport, std::vector<DrawOp>& out) {
    for (auto& g : groups_)
        if (g) g->used = false;
    // The new pictures the frame will ask for are made first, several at once.
    std::vector<SpriteCache::Want> wants;
    std::size_t group = 0;
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
        while (group < frame.groups.size() && frame.groups[group].first + frame.groups[group].count <= i)
            ++group;
        if (group < frame.groups.size() && frame.groups[group].first <= i && software_ && turnsPictures_ &&
            quarter_turns(frame.groups[group].rotation) < 0)
            continue;  // drawn as one picture, from pieces made at rest
        const DrawCommand& c = frame.commands[i];
        PictureSize size;
        if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || c.color.a <= 0 ||
            (c.clipped && screen_clip(c, viewport, canvas_).empty()) ||
            !picture_size(c, viewport.scale(), size))
            continue;
        if (size.quarter < 0 && size.flip == 0 && software_ && turnsPictures_ &&
            static_cast<long long>(size.width) * size.height >= kOwnTurnPixels)
            continue;  // made for the renderer's own turn
        wants.push_back(
            {c.sprite->path(), size.width, size.height, rgb_of(c.color), std::max(size.quarter, 0)});
    }
    if (wants.size() > 1) sprites_->MakeAhead(wants, Workers());
    std::size_t next = 0;  // the next group of the frame
    // Where the first group at rest lies: the picture of its next turn will be this size.
    PixelRect resting;
    std::size_t restingFrom = 0, restingTo = 0;
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
        while (next < frame.groups.size() && frame.groups[next].first < i) ++next;
        const bool starts =
            next < frame.groups.size() && frame.groups[next].first == i && frame.groups[next].count > 0;
        if (starts && AddGroup(frame, next, viewport, out)) {
            i += frame.groups[next].count - 1;
            continue;
        }
        if (starts && resting.empty() && restingTo == 0 && software_ && turnsPictures_ &&
            quarter_turns(frame.groups[next].rotation) >= 0) {
            restingFrom = out.size();
            restingTo = i + frame.groups[next].count;
        }
        AddCommand(frame.commands[i], viewport, out);
        if (restingTo != 0 && i + 1 == restingTo) {
            for (std::size_t k = restingFrom; k < out.size(); ++k) resting = resting.Union(out[k].bounds);
            restingTo = 0;
        }
    }
    // A group no longer turning lets its picture go (its memory kept for the next); its next turn
    // starts afresh.
    for (auto& g : groups_)
        if (g && !g->used) {
            if (!spareGroup_ && !warmingGroup_.valid() && !g->picture.empty()) {
                spareGroup_ = std::make_unique<TurnedPicture>();
                spareGroup_->Swap(g->picture);
            }
            g.reset();
        }
    KeepGroupMemory(!frame.groups.empty(), resting);
}

void FrameRenderer::TakeGroupMemory(TurnedPicture& picture) {
    if (warmingGroup_.valid()) spareGroup_ = warmingGroup_.get();
    if (!spareGroup_) return;
    picture.Swap(*spareGroup_);
    spareGroup_.reset();
}

void FrameRenderer::KeepGroupMemory(bool anyGroup, const PixelRect& resting) {
    if (!anyGroup) {
        restingFrames_ = 0;
        if (warmingGroup_.valid()) warmingGroup_.get();
        spareGroup_.reset();
        return;
    }
#ifndef __EMSCRIPTEN__
    // The browser build has no threads to make it on.
    // Only once the group has been at rest a while: not on top of the pictures of a screen coming up.
    restingFrames_ = resting.empty() ? 0 : restingFrames_ + 1;
    if (restingFrames_ < kWarmAfterFrames || spareGroup_ || warmingGroup_.valid()) return;
    const int w = resting.w, h = resting.h;
    warmingGroup_ = std::async(std::launch::async, [w, h] {
        auto picture = std::make_unique<TurnedPicture>();
        picture->Reserve(w, h);
        return picture;
    });
#else
    (void)resting;
#endif
}

void FrameRenderer::AddCommand(const DrawCommand& c, const CanvasViewport& viewport,
                               std::vector<DrawOp>& out) {
    if (c.color.a <= 0) return;
    DrawOp op;
    if (c.clipped) {
        // A masked command is cut to its mask.
        op.clipped = true;
        op.clip = screen_clip(c, viewport, canvas_);
        if (op.clip.empty()) return;
    }
    const Vec2 centre = viewport.CanvasToScreen(c.center);
    switch (c.kind) {
        case DrawCommand::Kind::Rect: {
            op.r = channel_byte(c.color.r);
            op.g = channel_byte(c.color.g);
            op.b = channel_byte(c.color.b);
            op.a = channel_byte(c.color.a);
            // An opaque fill is a plain copy; blending it costs the software renderer per pixel.
            op.blend = c.color.a < 1;
            const float hw = c.size.x * viewport.scale() * 0.5f, hh = c.size.y * viewport.scale() * 0.5f;
            // An empty rectangle (a bar at nothing) covers no pixel; the renderer would still draw a line.
            if (hw * 2 < 0.5f || hh * 2 < 0.5f) return;
            if (!is_turned(c.rotation)) {
                // The renderer fills whole pixels from the truncated corner and size.
                op.kind = DrawOp::Kind::Fill;
                op.dst = {static_cast<int>(centre.x - hw), static_cast<int>(centre.y - hh),
                          std::max(static_cast<int>(hw * 2), 1), std::max(static_cast<int>(hh * 2), 1)};
                op.bounds = op.dst;
                break;
            }
            // A turned rectangle is two triangles.
            op.kind = DrawOp::Kind::Triangles;
            const float a = Deg2Rad(c.rotation), cs = std::cos(a), sn = std::sin(a);
            const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (int i = 0; i < 4; ++i) {
                // Corners in canvas orientation (y up), turned, then flipped into screen y.
                const float x = corners[i][0] * cs - corners[i][1] * sn,
                            y = corners[i][0] * sn + corners[i][1] * cs;
                op.vx[i] = centre.x + x;
                op.vy[i] = centre.y - y;
                x0 = std::min(x0, op.vx[i]);
                y0 = std::min(y0, op.vy[i]);
                x1 = std::max(x1, op.vx[i]);
                y1 = std::max(y1, op.vy[i]);
            }
            const int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
            op.bounds = {l, t, static_cast<int>(std::ceil(x1)) + 1 - l,
                         static_cast<int>(std::ceil(y1)) + 1 - t};
            break;
        }
        case DrawCommand::Kind::Sprite: {
            if (!c.sprite) return;
            PictureSize size;
            if (!picture_size(c, viewport.scale(), size)) return;
            const int pw = size.width, ph = size.height, flip = size.flip, quarter = size.quarter;
            if (quarter < 0 && flip == 0 && software_ && turnsPictures_ &&
                static_cast<long long>(pw) * ph >= kOwnTurnPixels) {
                // A large picture is turned by the renderer's own turn (the software renderer's
                // makes a new surface and reads four pixels for each it writes), from a picture
                // made at one of a few sizes at or above the drawn one (four a doubling), so that a
                // picture that grows as it turns opens few pictures. A small one keeps the
                // software renderer's turn.
                const float big = static_cast<float>(std::max(pw, ph));
                const float k = std::exp2(std::ceil(std::log2(big) * 4) / 4) / big;
                const int qw = std::max(1, static_cast<int>(std::lround(pw * k)));
                const int qh = std::max(1, static_cast<int>(std::lround(ph * k)));
                const SpriteCache::Picture picture =
                    sprites_->Get(c.sprite->path(), qw, qh, rgb_of(c.color), 0, true);
                if (picture.turned) {
                    op.kind = DrawOp::Kind::Turned;
                    op.picture = picture.id;
                    op.pixels = picture.turned;
                    op.a = channel_byte(c.color.a);
                    op.fx = centre.x;
                    op.fy = centre.y;
                    op.ox = centre.x - static_cast<float>(picture.width) * 0.5f;
                    op.oy = centre.y - static_cast<float>(picture.height) * 0.5f;
                    op.scale = static_cast<float>(pw) / static_cast<float>(picture.width);
                    op.angle = sdl_angle(c.rotation);
                    op.bounds = TurnedPicture::Bounds(picture.width, picture.height, op.ox, op.oy, op.fx,
                                                      op.fy, op.angle, op.scale);
                    break;
                }
            }
            const SpriteCache::Picture picture =
                sprites_->Get(c.sprite->path(), pw, ph, rgb_of(c.color), std::max(quarter, 0));
            if (!picture.texture) return;
            op.picture = picture.id;
            op.texture = picture.texture;
            op.r = static_cast<std::uint8_t>(picture.colorMod >> 16);
            op.g = static_cast<std::uint8_t>(picture.colorMod >> 8);
            op.b = static_cast<std::uint8_t>(picture.colorMod);
            op.a = channel_byte(c.color.a);
            if (quarter >= 0) {
                const int tw = quarter % 2 ? ph : pw, th = quarter % 2 ? pw : ph;
                op.kind = DrawOp::Kind::Copy;
                op.dst = {static_cast<int>(std::lround(centre.x - tw * 0.5f)),
                          static_cast<int>(std::lround(centre.y - th * 0.5f)), tw, th};
                op.scaled = picture.width != tw || picture.height != th;
                // A picture without a clear pixel is copied, not blended, unless it fades.
                op.blend = !picture.opaque || op.a != 255;
                op.bounds = op.dst;
                break;
            }
            // A negative size mirrors the picture.
            op.kind = DrawOp::Kind::CopyTurned;
            op.dst = {static_cast<int>(std::lround(centre.x - pw * 0.5f)),
                      static_cast<int>(std::lround(centre.y - ph * 0.5f)), pw, ph};
            op.angle = sdl_angle(c.rotation);
            op.flip = static_cast<std::uint8_t>(flip);
            // A stand-in picture of another size is scaled: redrawn whole or not at all.
            op.scaled = picture.width != pw || picture.height != ph;
            op.bounds = turned_bounds(static_cast<float>(op.dst.x), static_cast<float>(op.dst.y),
                                      static_cast<float>(pw), static_cast<float>(ph), op.angle);
            break;
        }
        case DrawCommand::Kind::Text: {
            if (c.text.empty() || c.fontSize <= 0 || !(c.textScale > 0)) return;
            const float scale = viewport.scale();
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
            op.picture = label.id;
            op.texture = label.texture;
            op.a = channel_byte(c.color.a);
            if (!is_turned(c.rotation) && shrink == 1) {
                op.kind = DrawOp::Kind::Copy;
                op.dst = {static_cast<int>(std::lround(centre.x + dx - label.width * 0.5f)),
                          static_cast<int>(std::lround(centre.y + dy - label.height * 0.5f)), label.width,
                          label.height};
                op.bounds = op.dst;
                break;
            }
            // Turned (or shrunk) text turns about its box's centre.
            const float a = Deg2Rad(c.rotation), cs = std::cos(a), sn = std::sin(a);
            const float ox = dx * cs + dy * sn, oy = -dx * sn + dy * cs;
            op.kind = DrawOp::Kind::CopyTurnedF;
            op.fx = centre.x + ox - labelW * 0.5f;
            op.fy = centre.y + oy - labelH * 0.5f;
            op.fw = labelW;
            op.fh = labelH;
            op.angle = sdl_angle(c.rotation);
            // Drawn smaller and upright, the label is a scaled copy: redrawn whole or not at all.
            op.scaled = shrink != 1 && !is_turned(c.rotation);
            op.bounds = turned_bounds(op.fx, op.fy, op.fw, op.fh, op.angle);
            break;
        }
    }
    if (op.clipped) op.bounds = op.bounds.Intersect(op.clip);
    if (op.bounds.empty()) return;
    out.push_back(op);
}

bool FrameRenderer::AddGroup(const DrawList& frame, std::size_t index, const CanvasViewport& viewport,
                             std::vector<DrawOp>& out) {
    const engine::DrawGroup& g = frame.groups[index];
    // At rest the pieces are copies of pictures turned by whole quarters: as quick as it gets.
    if (!software_ || !turnsPictures_ || quarter_turns(g.rotation) >= 0) return false;
    if (g.first + g.count > frame.commands.size()) return false;
    // A piece cut by a mask is drawn on its own.
    for (std::size_t i = g.first; i < g.first + g.count; ++i)
        if (frame.commands[i].clipped) return false;
    if (groups_.size() <= index) groups_.resize(index + 1);
    std::unique_ptr<Group>& slot = groups_[index];
    // Through one turn the pieces stay composed at the quarter the turn started from, whose
    // pictures are already made.
    const int quarter = slot ? slot->quarter : static_cast<int>(std::lround(g.rotation / 90.f));
    const float turn = g.rotation - 90.f * static_cast<float>(quarter);

    std::vector<DrawCommand> pieces(frame.commands.begin() + static_cast<std::ptrdiff_t>(g.first),
                                    frame.commands.begin() + static_cast<std::ptrdiff_t>(g.first + g.count));
    for (DrawCommand& c : pieces) {
        c.center = g.pivot + engine::Rotate(c.center - g.pivot, -turn);
        c.rotation -= turn;
    }
    // A turn starting: the pieces' pictures at the quarter it ends on are painted on helper threads
    // while it turns, so the frame it comes to rest on finds them made.
    if (!slot && std::fabs(turn) > kGroupTolerance) PaintTurnEnd(pieces, turn > 0 ? 1 : -1, viewport);
    bool same = slot && slot->scale == viewport.scale() && slot->offsetX == viewport.offsetX() &&
                slot->offsetY == viewport.offsetY() && slot->pieces.size() == pieces.size();
    for (std::size_t i = 0; same && i < pieces.size(); ++i) same = same_piece(slot->pieces[i], pieces[i]);

    if (!same) {
        std::vector<DrawOp> parts;
        for (const DrawCommand& c : pieces) AddCommand(c, viewport, parts);
        PixelRect place;
        for (const DrawOp& p : parts) place = place.Union(p.bounds);
        if (place.w > kMaxGroupSide || place.h > kMaxGroupSide) return false;
        auto group = std::make_unique<Group>();
        if (!place.empty()) {
            // Composed over clear black the picture comes out with its colours premultiplied.
            SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                    SDL_TEXTUREACCESS_TARGET, place.w, place.h);
            if (!target) return false;
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(place.area()));
            SDL_SetRenderTarget(renderer_, target);
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            for (const DrawOp& p : parts) Paint(p, -place.x, -place.y, {0, 0, place.w, place.h});
            const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                   pixels.data(), place.w * 4) == 0;
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_DestroyTexture(target);
            if (!read) return false;
            // The picture goes into memory already made: the group's own from the frame before,
            // or that kept for a turn.
            if (slot)
                group->picture.Swap(slot->picture);
            else
                TakeGroupMemory(group->picture);
            if (place.area() >= kSharedJobPixels)
                group->picture.Assign(pixels.data(), place.w, place.h, place.w, false, Workers());
            else
                group->picture.Assign(pixels.data(), place.w, place.h, place.w);
        }
        group->pieces = std::move(pieces);
        group->quarter = quarter;
        group->scale = viewport.scale();
        group->offsetX = viewport.offsetX();
        group->offsetY = viewport.offsetY();
        group->place = place;
        group->id = DrawOp::NewPictureSerial();
        slot = std::move(group);
    }
    slot->used = true;
    if (slot->place.empty()) return true;
    DrawOp op;
    op.kind = DrawOp::Kind::Group;
    op.picture = slot->id;
    op.pixels = &slot->picture;
    op.dst = slot->place;
    const Vec2 pivot = viewport.CanvasToScreen(g.pivot);
    op.fx = pivot.x;
    op.fy = pivot.y;
    op.angle = sdl_angle(turn);
    op.ox = static_cast<float>(op.dst.x);
    op.oy = static_cast<float>(op.dst.y);
    op.bounds = TurnedPicture::Bounds(op.dst.w, op.dst.h, static_cast<float>(op.dst.x),
                                      static_cast<float>(op.dst.y), op.fx, op.fy, op.angle);
    out.push_back(op);
    ++stats_.turnedGroups;
    return true;
}

void FrameRenderer::PaintTurnEnd(const std::vector<DrawCommand>& pieces, int direction,
                                 const CanvasViewport& viewport) {
    for (DrawCommand c : pieces) {
        if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || c.color.a <= 0) continue;
        c.rotation += 90.f * static_cast<float>(direction);
        PictureSize size;
        // Only the pictures copied by whole quarters at rest; others are not asked for there.
        if (!picture_size(c, viewport.scale(), size) || size.quarter < 0) continue;
        sprites_->PaintAhead({c.sprite->path(), size.width, size.height, rgb_of(c.color), size.quarter});
    }
}

// ---- drawing ----

void FrameRenderer::Paint(const DrawOp& op, int dx, int dy, const PixelRect& clip) {
    switch (op.kind) {
        case DrawOp::Kind::Fill: {
            if (op.blend && PaintBlendedFill(op, dx, dy, clip)) break;
            SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, op.a);
            SDL_SetRenderDrawBlendMode(renderer_, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            const SDL_Rect r{op.dst.x + dx, op.dst.y + dy, op.dst.w, op.dst.h};
            SDL_RenderFillRect(renderer_, &r);
            break;
        }
        case DrawOp::Kind::Triangles: {
            SDL_SetRenderDrawBlendMode(renderer_, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            const SDL_Color col{op.r, op.g, op.b, op.a};
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = SDL_Vertex{
                    SDL_FPoint{op.vx[i] + static_cast<float>(dx), op.vy[i] + static_cast<float>(dy)}, col,
                    SDL_FPoint{0, 0}};
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
            break;
        }
        case DrawOp::Kind::Copy:
        case DrawOp::Kind::CopyTurned: {
            if (op.kind == DrawOp::Kind::Copy &&
                (PaintFaded(op, dx, dy, clip) || PaintStretched(op, dx, dy, clip) ||
                 PaintShared(op, dx, dy, clip)))
                break;
            SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
            SDL_SetTextureAlphaMod(op.texture, op.a);
            SDL_SetTextureBlendMode(op.texture, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            const SDL_Rect d{op.dst.x + dx, op.dst.y + dy, op.dst.w, op.dst.h};
            if (op.kind == DrawOp::Kind::Copy)
                SDL_RenderCopy(renderer_, op.texture, nullptr, &d);
            else
                SDL_RenderCopyEx(renderer_, op.texture, nullptr, &d, op.angle, nullptr,
                                 static_cast<SDL_RendererFlip>(op.flip));
            break;
        }
        case DrawOp::Kind::CopyTurnedF: {
            SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
            SDL_SetTextureAlphaMod(op.texture, op.a);
            SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
            const SDL_FRect d{op.fx + static_cast<float>(dx), op.fy + static_cast<float>(dy), op.fw, op.fh};
            SDL_RenderCopyExF(renderer_, op.texture, nullptr, &d, op.angle, nullptr, SDL_FLIP_NONE);
            break;
        }
        case DrawOp::Kind::Group:
        case DrawOp::Kind::Turned: {
            if (!op.pixels || !surface_) break;
            const PixelRect area = clip.Intersect(op.bounds).Intersect({0, 0, surface_->w, surface_->h});
            IntoWindow(area, [&](std::uint32_t* pixels, int pitch, int first, int last) {
                op.pixels->Draw(pixels, pitch, {area.x, first, area.w, last - first},
                                op.ox + static_cast<float>(dx), op.oy + static_cast<float>(dy),
                                op.fx + static_cast<float>(dx), op.fy + static_cast<float>(dy), op.angle,
                                nullptr, 0, op.scale, op.a);
            });
            break;
        }
    }
}

void FrameRenderer::PaintTurnedRun(const std::vector<const DrawOp*>& run, const PixelRect& clip) {
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    const PixelRect inside = clip.Intersect({0, 0, surface_->w, surface_->h});
    PixelRect all;
    for (const DrawOp* op : run) all = all.Union(inside.Intersect(op->bounds));
    auto* pixels = static_cast<std::uint32_t*>(surface_->pixels);
    const int pitch = surface_->pitch / 4;
    ForRows(all, [&](int first, int last) {
        for (const DrawOp* op : run) {
            const PixelRect area =
                inside.Intersect(op->bounds).Intersect({all.x, first, all.w, last - first});
            if (area.empty()) continue;
            op->pixels->Draw(pixels, pitch, area, op->ox, op->oy, op->fx, op->fy, op->angle, nullptr, 0,
                             op->scale, op->a);
        }
    });
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
}

bool FrameRenderer::PaintFaded(const DrawOp& op, int dx, int dy, const PixelRect& clip) {
    // Only a blended picture drawn into the window's own pixels, faded or tinted: there the
    // renderer's modulated blit is several times slower than this loop. At full alpha and white
    // it takes its own quick path, which rounds otherwise.
    if (!op.blend || (op.a == 255 && op.r == 255 && op.g == 255 && op.b == 255)) return false;
    if (!DrawsIntoWindow()) return false;
    int w = 0, h = 0;
    if (SDL_QueryTexture(op.texture, nullptr, nullptr, &w, &h) != 0) return false;
    const std::uint32_t* src = nullptr;
    int srcPitch = 0;
    const PixelRect place{op.dst.x + dx, op.dst.y + dy, op.dst.w, op.dst.h};
    const PixelRect area = clip.Intersect(place).Intersect({0, 0, surface_->w, surface_->h});
    // A copy at another size is the stretcher's (PaintStretched), which blends it faded as well.
    if (w != op.dst.w || h != op.dst.h || !PicturePixels(op.texture, src, srcPitch)) return false;
    if (area.empty()) return true;
    IntoWindow(area, [&](std::uint32_t* pixels, int pitch, int first, int last) {
        BlendFaded(src + static_cast<std::ptrdiff_t>(first - place.y) * srcPitch + (area.x - place.x),
                   srcPitch, pixels + static_cast<std::ptrdiff_t>(first) * pitch + area.x, pitch, area.w,
                   last - first, op.r, op.g, op.b, op.a);
    });
    return true;
}

bool FrameRenderer::PaintShared(const DrawOp& op, int dx, int dy, const PixelRect& clip) {
    // A large picture at full strength and its own size drawn into the window's own pixels: the
    // renderer's blit, its rows shared among the helper threads.
    if (op.scaled || op.a != 255 || op.r != 255 || op.g != 255 || op.b != 255) return false;
    if (!surface_ || SDL_GetRenderTarget(renderer_)) return false;
    int w = 0, h = 0;
    if (SDL_QueryTexture(op.texture, nullptr, nullptr, &w, &h) != 0 || w != op.dst.w || h != op.dst.h)
        return false;
    const PixelRect place{op.dst.x + dx, op.dst.y + dy, op.dst.w, op.dst.h};
    const PixelRect area = clip.Intersect(place).Intersect({0, 0, surface_->w, surface_->h});
    if (area.area() < kSharedJobPixels) return false;
    const std::uint32_t* src = nullptr;
    int srcPitch = 0;
    if (!PicturePixels(op.texture, src, srcPitch)) return false;
    // Straight into the surface, once the renderer has drawn what it was asked before.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    const bool drawn = BlitShared(src, w, h, srcPitch, op.blend, surface_, place.x, place.y, area, Workers());
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    return drawn;
}

bool FrameRenderer::PaintBlendedFill(const DrawOp& op, int dx, int dy, const PixelRect& clip) {
    // Only a large see-through fill into the window's own pixels: the renderer's blended fill takes
    // a pixel at a time on one thread, and a small one is as quick where it is.
    if (op.a == 255 || !DrawsIntoWindow()) return false;
    const PixelRect area = clip.Intersect({op.dst.x + dx, op.dst.y + dy, op.dst.w, op.dst.h})
                               .Intersect({0, 0, surface_->w, surface_->h});
    if (area.area() < kSharedJobPixels) return false;
    IntoWindow(area, [&](std::uint32_t* pixels, int pitch, int first, int last) {
        BlendFill(pixels + static_cast<std::ptrdiff_t>(first) * pitch + area.x, pitch, area.w, last - first,
                  op.r, op.g, op.b, op.a);
    });
    return true;
}

bool FrameRenderer::PaintStretched(const DrawOp& op, int dx, int dy, const PixelRect& clip) {
    if (!op.scaled || !surface_) return false;
    const PixelRect place{op.dst.x + dx, op.dst.y + dy, op.dst.w, op.dst.h};
    return StretchedCopy(
        renderer_, surface_, op.texture, place, clip, {op.r, op.g, op.b, op.a}, op.blend,
        [this](const PixelRect& r, const std::function<void(int, int)>& job) { ForRows(r, job); });
}

void FrameRenderer::FillBase(const PixelRect& clip, std::size_t from, std::size_t to) {
    // The background shows only where no opaque fill of the frame lies over it.
    std::vector<PixelRect> parts{clip}, next;
    PixelRect cover;
    for (std::size_t j = from; j < to && !parts.empty(); ++j) {
        if (!ops_[j].Covers(cover) || !cover.Overlaps(clip)) continue;
        next.clear();
        for (const PixelRect& p : parts) subtract(p, cover, next);
        parts.swap(next);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_[0], clear_[1], clear_[2], 255);
    for (const PixelRect& p : parts) {
        const SDL_Rect r = sdl_rect(p);
        SDL_RenderFillRect(renderer_, &r);
    }
}

void FrameRenderer::PaintPass(const PixelRect& r, std::size_t from, std::size_t to, bool base) {
    if (base && !canvas_.Contains(r)) {
        // The bars outside the canvas take a darker shade of the scene's background.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bar_[0], bar_[1], bar_[2], 255);
        std::vector<PixelRect> bars;
        subtract(r, canvas_, bars);
        for (const PixelRect& b : bars) {
            const SDL_Rect s = sdl_rect(b);
            SDL_RenderFillRect(renderer_, &s);
        }
    }
    // Nothing drawn past the canvas edge shows in the bars.
    const PixelRect clip = r.Intersect(canvas_);
    if (clip.empty()) return;
    PixelRect current = clip;
    SDL_Rect c = sdl_rect(clip);
    SDL_RenderSetClipRect(renderer_, &c);
    if (base) FillBase(clip, from, to);

    std::vector<PixelRect> parts, next;
    PixelRect cover;
    for (std::size_t i = from; i < to; ++i) {
        const DrawOp& op = ops_[i];
        const PixelRect area = op.bounds.Intersect(clip);
        if (area.empty()) continue;
        // An operation that a later one paints over wholly is not seen.
        bool hidden = false;
        for (std::size_t j = i + 1; j < to && !hidden; ++j)
            hidden = ops_[j].Covers(cover) && cover.Contains(area);
        if (hidden) continue;
        const PixelRect want = op.clipped ? clip.Intersect(op.clip) : clip;
        if (!(want == current)) {
            current = want;
            c = sdl_rect(current);
            SDL_RenderSetClipRect(renderer_, &c);
        }
        if (op.kind == DrawOp::Kind::Turned && op.pixels && surface_) {
            // The turned pictures that follow under the same clip are drawn in one share-out of
            // the rows: each thread draws them one after another over rows of its own, so each
            // pixel takes them in their order.
            std::vector<const DrawOp*> run{&op};
            std::size_t last = i;
            for (std::size_t k = i + 1; k < to; ++k) {
                const DrawOp& next = ops_[k];
                if (next.kind != DrawOp::Kind::Turned || !next.pixels ||
                    !((next.clipped ? clip.Intersect(next.clip) : clip) == current))
                    break;
                last = k;
                const PixelRect nextArea = next.bounds.Intersect(clip);
                if (nextArea.empty()) continue;
                bool nextHidden = false;
                for (std::size_t j = k + 1; j < to && !nextHidden; ++j)
                    nextHidden = ops_[j].Covers(cover) && cover.Contains(nextArea);
                if (!nextHidden) run.push_back(&next);
            }
            if (run.size() > 1) {
                PaintTurnedRun(run, current);
                i = last;
                continue;
            }
        }
        if (!op.opaque()) {
            Paint(op, 0, 0, current);
            continue;
        }
        // An opaque fill is drawn only where nothing later covers it: a frame's border around its
        // inner fill is a few thin strips.
        parts.assign(1, area);
        for (std::size_t j = i + 1; j < to && !parts.empty() && parts.size() < 16; ++j) {
            if (!ops_[j].Covers(cover) || !cover.Overlaps(area)) continue;
            next.clear();
            for (const PixelRect& p : parts) subtract(p, cover, next);
            parts.swap(next);
        }
        SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, op.a);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        for (const PixelRect& p : parts) {
            const SDL_Rect s = sdl_rect(p);
            SDL_RenderFillRect(renderer_, &s);
        }
    }
}

bool FrameRenderer::DrawsIntoWindow() const {
    return surface_ && surface_->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_GetRenderTarget(renderer_);
}

void FrameRenderer::IntoWindow(const PixelRect& area,
                               const std::function<void(std::uint32_t*, int, int, int)>& rows) {
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    auto* pixels = static_cast<std::uint32_t*>(surface_->pixels);
    const int pitch = surface_->pitch / 4;
    ForRows(area, [&](int first, int last) { rows(pixels, pitch, first, last); });
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
}

void FrameRenderer::ForRows(const PixelRect& r, const std::function<void(int, int)>& job) {
    if (r.empty()) return;
    if (r.area() < kSharedJobPixels) {
        job(r.y, r.bottom());
        return;
    }
    Workers().Run(r.y, r.bottom(), job);
}

RowWorkers& FrameRenderer::Workers() {
    if (!workers_) {
#ifdef __EMSCRIPTEN__
        // The browser build has no threads: the caller does every row.
        const unsigned cores = 1;
#else
        const unsigned cores = std::thread::hardware_concurrency();
#endif
        workers_ =
            std::make_unique<RowWorkers>(static_cast<int>(std::min(cores > 1 ? cores - 1 : 0u, kMaxHelpers)));
    }
    return *workers_;
}

void FrameRenderer::CopyUnderlay(const PixelRect& r) {
    SDL_RenderFlush(renderer_);
    const int bpp = surface_->format->BytesPerPixel;
    ForRows(r, [&](int first, int last) {
        for (int y = first; y < last; ++y)
            std::memcpy(static_cast<std::uint8_t*>(surface_->pixels) +
                            static_cast<std::ptrdiff_t>(y) * surface_->pitch +
                            static_cast<std::ptrdiff_t>(r.x) * bpp,
                        static_cast<const std::uint8_t*>(underlay_->pixels) +
                            static_cast<std::ptrdiff_t>(y) * underlay_->pitch +
                            static_cast<std::ptrdiff_t>(r.x) * bpp,
                        static_cast<std::size_t>(r.w) * static_cast<std::size_t>(bpp));
    });
}

void FrameRenderer::PaintGroupOverUnderlay(const DrawOp& op, const PixelRect& clip) {
    if (clip.empty()) return;
    SDL_RenderFlush(renderer_);
    auto* pixels = static_cast<std::uint32_t*>(surface_->pixels);
    const auto* under = static_cast<const std::uint32_t*>(underlay_->pixels);
    const int pitch = surface_->pitch / 4, underPitch = underlay_->pitch / 4;
    ForRows(clip, [&](int first, int last) {
        op.pixels->Draw(pixels, pitch, {clip.x, first, clip.w, last - first}, op.ox, op.oy, op.fx, op.fy,
                        op.angle, under, underPitch, op.scale, op.a);
    });
}

void FrameRenderer::KeepUnderlay(std::size_t count) {
    SDL_RenderFlush(renderer_);
    if (underlay_ && (underlay_->w != surface_->w || underlay_->h != surface_->h ||
                      underlay_->format->format != surface_->format->format)) {
        SDL_FreeSurface(underlay_);
        underlay_ = nullptr;
    }
    if (!underlay_)
        underlay_ = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h,
                                                   surface_->format->BitsPerPixel, surface_->format->format);
    if (!underlay_) return;
    for (int y = 0; y < surface_->h; ++y)
        std::memcpy(
            static_cast<std::uint8_t*>(underlay_->pixels) + static_cast<std::ptrdiff_t>(y) * underlay_->pitch,
            static_cast<const std::uint8_t*>(surface_->pixels) +
                static_cast<std::ptrdiff_t>(y) * surface_->pitch,
            static_cast<std::size_t>(surface_->w) * surface_->format->BytesPerPixel);
    underlayCount_ = count;
    underlayValid_ = true;
}

void FrameRenderer::Present(const DrawList& frame, const CanvasViewport& viewport,
                            const std::string& capturePath, bool& capturedOk) {
    stats_ = {};
    int w = 0, h = 0;
    OutputSize(w, h);
    canvas_ = {
        static_cast<int>(std::lround(viewport.offsetX())), static_cast<int>(std::lround(viewport.offsetY())),
        static_cast<int>(std::lround(viewport.width())), static_cast<int>(std::lround(viewport.height()))};
    const Color& cc = frame.clearColor;
    clear_[0] = channel_byte(cc.r);
    clear_[1] = channel_byte(cc.g);
    clear_[2] = channel_byte(cc.b);
    bar_[0] = channel_byte(cc.r * 0.5f);
    bar_[1] = channel_byte(cc.g * 0.5f);
    bar_[2] = channel_byte(cc.b * 0.5f);

    ops_.clear();
    Resolve(frame, viewport, ops_);

    const PixelRect screen{0, 0, w, h};
    damage_.Reset(screen);
    if (!software_ && targets_ && !kept_ && w > 0 && h > 0)
        kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    const bool layoutChanged =
        packed(clear_) != lastClear_ || packed(bar_) != lastBar_ || !(canvas_ == lastCanvas_);
    const bool whole = redrawWhole_ || wholeOnly_ || layoutChanged;
    redrawWhole_ = false;
    lastClear_ = packed(clear_);
    lastBar_ = packed(bar_);
    lastCanvas_ = canvas_;

    std::size_t prefix = 0;
    if (whole) {
        damage_.AddWhole();
    } else {
        prefix = FrameDiff::Between(last_, ops_, damage_);
        damage_.Finish();
        FrameDiff::HoldScaledWhole(ops_, damage_);
        // Without a kept texture the window's back buffer is new each frame: a change redraws all.
        if (!software_ && !kept_ && !damage_.empty()) {
            damage_.Reset(screen);
            damage_.AddWhole();
        }
    }

    // The still operations at the back: kept composed while they stay as they are.
    if (underlayValid_ && (whole || prefix < underlayCount_)) underlayValid_ = false;
    bool build = false;
    if (!underlayValid_ && software_ && !wholeOnly_ && !layoutChanged && prefix > 0 &&
        lastPrefix_ >= prefix && !damage_.empty()) {
        PixelRect back;
        for (std::size_t i = 0; i < prefix; ++i) back = back.Union(ops_[i].bounds);
        long long over = 0;
        for (const PixelRect& r : damage_.rects()) over += r.Intersect(back).area();
        build = static_cast<double>(over) >= kUnderlayShare * static_cast<double>(screen.area());
    }
    lastPrefix_ = whole ? 0 : prefix;
    if (!underlayValid_ && !build && underlay_ && ++underlayIdle_ > kUnderlayIdleFrames) {
        SDL_FreeSurface(underlay_);
        underlay_ = nullptr;
    }

    if (!damage_.empty()) {
        if (kept_) SDL_SetRenderTarget(renderer_, kept_);
        if (build) {
            // The whole frame, the still part first, kept as it stands.
            damage_.Reset(screen);
            damage_.AddWhole();
            PaintPass(screen, 0, prefix, true);
            KeepUnderlay(prefix);
            PaintPass(screen, prefix, ops_.size(), false);
        } else if (underlayValid_) {
            // A turned group right over the underlay is drawn with it in one go: under the group's
            // opaque middle the underlay is not copied at all.
            const bool fused =
                underlayCount_ < ops_.size() && ops_[underlayCount_].kind == DrawOp::Kind::Group;
            for (const PixelRect& r : damage_.rects()) {
                if (!fused) {
                    CopyUnderlay(r);
                    PaintPass(r, underlayCount_, ops_.size(), false);
                    continue;
                }
                std::vector<PixelRect> bars;
                subtract(r, canvas_, bars);
                for (const PixelRect& b : bars) CopyUnderlay(b);
                PaintGroupOverUnderlay(ops_[underlayCount_], r.Intersect(canvas_));
                PaintPass(r, underlayCount_ + 1, ops_.size(), false);
            }
        } else {
            for (const PixelRect& r : damage_.rects()) PaintPass(r, 0, ops_.size(), true);
        }
        if (underlayValid_) {
            stats_.underlay = true;
            underlayIdle_ = 0;
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        stats_.passes = static_cast<int>(damage_.rects().size());
        stats_.pixels = damage_.area();
    }
    Show(capturePath, capturedOk);
    std::swap(last_, ops_);
}

bool FrameRenderer::ReadPixels(std::vector<std::uint32_t>& out) {
    out.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    if (out.empty()) return false;
    if (kept_) SDL_SetRenderTarget(renderer_, kept_);
    const bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width_ * 4) == 0;
    if (kept_) SDL_SetRenderTarget(renderer_, nullptr);
    return ok;
}

void FrameRenderer::Show(const std::string& capturePath, bool& capturedOk) {
    const bool drew = !damage_.empty();
    if (kept_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        // Unchanged, the window still shows the frame.
        if (!drew && capturePath.empty()) return;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
    }
    if (!capturePath.empty()) {
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        capturedOk = shot &&
                     SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                          shot->pitch) == 0 &&
                     IMG_SavePNG(shot, capturePath.c_str()) == 0;
        if (!capturedOk) Log::Error("Cannot save the screenshot " + capturePath + ": " + SDL_GetError());
        if (shot) SDL_FreeSurface(shot);
    }
    if (software_) {
        SDL_RenderFlush(renderer_);
        if (!drew) return;
        if (damage_.whole()) {
            SDL_UpdateWindowSurface(window_);
        } else {
            std::vector<SDL_Rect> rects;
            for (const PixelRect& r : damage_.rects()) rects.push_back(sdl_rect(r));
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        }
        stats_.shown = true;
        return;
    }
    if (!drew && capturePath.empty()) return;
    SDL_RenderPresent(renderer_);
    stats_.shown = true;
}

}  // namespace platform
