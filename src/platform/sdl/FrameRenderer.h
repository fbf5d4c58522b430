#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/DamageRegion.h"
#include "platform/sdl/DrawOp.h"
#include "platform/sdl/TurnedPicture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class RowWorkers;
class SpriteCache;
class TextCache;

// The window's picture. It keeps the last frame, works out where the next one differs (what
// moved, changed colour or text, appeared or went) and redraws only there, composing the same
// operations in the same order, so the picture is the one a whole redraw makes; a frame where
// nothing changed draws nothing. The software renderer (offscreen, or when no other is found)
// draws straight into the window's own surface, which keeps its pixels between frames; an
// accelerated renderer draws into a kept texture that is copied to the window.
//
// On the software renderer two more things keep busy frames near an empty one: a group that
// turns as one (a board in mid-turn) is drawn once, unturned, into a picture that is turned as
// one, and the operations at the back that stay the same while the rest moves are composed once
// into a kept underlay that the redrawn parts start from.
class FrameRenderer {
  public:
    // Opens a renderer for `window`: the software one when `software`, else an accelerated one
    // if there is one. Throws std::runtime_error when there is none.
    FrameRenderer(SDL_Window* window, bool software);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    bool software() const { return software_; }
    bool vsync() const { return vsync_; }
    const std::string& name() const { return name_; }
    SpriteCache& sprites() { return *sprites_; }
    const SpriteCache& sprites() const { return *sprites_; }
    TextCache& texts() { return *texts_; }
    const TextCache& texts() const { return *texts_; }

    // The size of the picture in pixels (follows the window; a new size redraws everything).
    void OutputSize(int& width, int& height);

    // Draws what changed since the last frame and shows it; with a `capturePath` the frame is
    // also saved as a PNG (and `capturedOk` tells how that went).
    void Present(const engine::DrawList& frame, const CanvasViewport& viewport,
                 const std::string& capturePath, bool& capturedOk);
    // The next frame is drawn whole, nothing taken from the one before.
    void RedrawWhole() { redrawWhole_ = true; }
    // Lets the picture caches drop what has not been drawn for a while.
    void EndFrame();
    // Starts making, on a helper thread, the picture a sprite command of this path, canvas size
    // and tint will want on `viewport` (see engine::Platform::PrepareSprite).
    void PrepareSprite(const std::string& path, engine::Vec2 canvasSize, bool preserveAspect,
                       engine::Color tint, const CanvasViewport& viewport);
    // Starts making, on a helper thread, the pictures of the sprite commands of `hidden` (what the
    // scene does not show yet), in place of those asked for by the list before.
    void PrepareHidden(const engine::DrawList& hidden, const CanvasViewport& viewport);

    // What the last Present did.
    struct Stats {
        int passes = 0;         // rectangles redrawn
        long long pixels = 0;   // pixels in them
        bool shown = false;     // whether the window was updated
        bool underlay = false;  // whether the kept underlay stood in for the operations at the back
        int turnedGroups = 0;   // groups drawn as one turned picture
    };
    const Stats& lastFrame() const { return stats_; }

    // Every frame drawn whole, nothing kept from the one before and no underlay (to compare
    // against: the same operations, drawn the plain way).
    void SetDrawWhole(bool on) { wholeOnly_ = on; }
    // The pixels of the frame last drawn, 0xAARRGGBB row by row; false when they cannot be read.
    bool ReadPixels(std::vector<std::uint32_t>& out);

  private:
    struct Group;
    void OpenSoftware(SDL_Surface* surface);
    void DropPictures();
    void Resolve(const engine::DrawList& frame, const CanvasViewport& viewport, std::vector<DrawOp>& out);
    void AddCommand(const engine::DrawCommand& c, const CanvasViewport& viewport, std::vector<DrawOp>& out);
    bool AddGroup(const engine::DrawList& frame, std::size_t index, const CanvasViewport& viewport,
                  std::vector<DrawOp>& out);
    // Starts painting, on helper threads, the pictures `pieces` (a group at rest, about to turn a
    // quarter in `direction`: 1 counter-clockwise, -1 clockwise) will want once the turn is over.
    void PaintTurnEnd(const std::vector<engine::DrawCommand>& pieces, int direction,
                      const CanvasViewport& viewport);
    // Gives `picture` the memory kept for a turning group's picture, if there is some.
    void TakeGroupMemory(TurnedPicture& picture);
    // Keeps memory ready for the picture of a group at rest lying over `resting` (none: nothing at
    // rest), or lets it go when the frame has no group at all.
    void KeepGroupMemory(bool anyGroup, const PixelRect& resting);
    void Paint(const DrawOp& op, int dx, int dy, const PixelRect& clip);
    // Draws a faded or tinted picture copy with the renderer's own loop; false when it is not one
    // it takes (then SDL draws it).
    bool PaintFaded(const DrawOp& op, int dx, int dy, const PixelRect& clip);
    // Draws a picture copy of another size (a growing picture's stand-in) stretched by the
    // renderer's own smooth scaler on the helper threads, only where it shows, to the pixels the
    // renderer's scaled copy gives; false when it is not one it takes (then SDL draws it).
    bool PaintStretched(const DrawOp& op, int dx, int dy, const PixelRect& clip);
    // Draws a large picture copied at full strength with the renderer's blit shared among the
    // helper threads; false when it is not one it takes.
    bool PaintShared(const DrawOp& op, int dx, int dy, const PixelRect& clip);
    // Draws turned pictures one after another in one share-out of the rows inside `clip`.
    void PaintTurnedRun(const std::vector<const DrawOp*>& run, const PixelRect& clip);
    // Draws a large see-through fill with the renderer's own loop on the helper threads: the same
    // pixels; false when it is not one it takes (then SDL draws it).
    bool PaintBlendedFill(const DrawOp& op, int dx, int dy, const PixelRect& clip);
    void PaintPass(const PixelRect& r, std::size_t from, std::size_t to, bool base);
    void FillBase(const PixelRect& clip, std::size_t from, std::size_t to);
    void CopyUnderlay(const PixelRect& r);
    // Draws a turned group over the underlay inside `clip`, every pixel written.
    void PaintGroupOverUnderlay(const DrawOp& op, const PixelRect& clip);
    void KeepUnderlay(std::size_t count);
    // Runs job(first, last) over the rows of `r`, shared among the helper threads when it is large.
    void ForRows(const PixelRect& r, const std::function<void(int, int)>& job);
    // Whether a draw can go straight into the window's own 0x00RRGGBB pixels (not into a target).
    bool DrawsIntoWindow() const;
    // Runs rows(pixels, pitch, first, last) over the rows of `area` of the window's own pixels (a
    // row `pitch` pixels after the one before), shared as ForRows shares them, once the renderer
    // has drawn what it was asked before.
    void IntoWindow(const PixelRect& area, const std::function<void(std::uint32_t*, int, int, int)>& rows);
    RowWorkers& Workers();
    void Show(const std::string& capturePath, bool& capturedOk);

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // software: the window surface drawn into
    SDL_Texture* kept_ = nullptr;     // accelerated: the kept frame
    bool software_ = false;
    bool vsync_ = false;
    bool targets_ = false;        // whether textures can be drawn into
    bool turnsPictures_ = false;  // whether the surface takes turned pictures directly
    std::string name_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<RowWorkers> workers_;

    int width_ = 0, height_ = 0;
    bool redrawWhole_ = true;
    bool wholeOnly_ = false;
    std::vector<DrawOp> last_, ops_;
    std::uint32_t lastClear_ = 0, lastBar_ = 0;
    PixelRect lastCanvas_{};
    PixelRect canvas_{};
    std::uint8_t clear_[3]{}, bar_[3]{};
    DamageRegion damage_;
    Stats stats_;

    // The groups drawn as one turned picture, by their place in the frame's list of groups.
    std::vector<std::unique_ptr<Group>> groups_;
    // Memory for the next turn's group picture: made on a helper thread while a group is at rest,
    // and kept from a turn that ended for the next one.
    std::unique_ptr<TurnedPicture> spareGroup_;
    std::future<std::unique_ptr<TurnedPicture>> warmingGroup_;
    int restingFrames_ = 0;

    // The first `underlayCount_` operations composed over the background, kept whole.
    SDL_Surface* underlay_ = nullptr;
    std::size_t underlayCount_ = 0;
    bool underlayValid_ = false;
    int underlayIdle_ = 0;
    std::size_t lastPrefix_ = 0;
};

}  // namespace platform
