#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sdl/PixelRect.h"

namespace platform {

class HelperQueue;
class RowWorkers;

// A picture kept in memory with premultiplied alpha, drawn turned by any angle straight into a
// 32-bit surface with bilinear sampling. The software renderer's own turn reads four pixels for
// every pixel it makes and builds a new surface each time; this one writes into the frame.
class TurnedPicture {
  public:
    TurnedPicture() = default;
    ~TurnedPicture();
    TurnedPicture(const TurnedPicture&) = delete;
    TurnedPicture& operator=(const TurnedPicture&) = delete;

    // From 0xAARRGGBB pixels whose colours are premultiplied (a picture composed over clear black),
    // or (`straight`) not yet multiplied by their alpha (a picture as rasterised).
    void Assign(const std::uint32_t* pixels, int width, int height, int pitchPixels, bool straight = false);
    // The same, its rows shared among `workers` (a large picture composed on the frame, a board
    // turning: its memory in large pages, which make the turn's scattered reads quicker).
    void Assign(const std::uint32_t* pixels, int width, int height, int pitchPixels, bool straight,
                RowWorkers& workers);
    // The same, its rows shared out on `helpers` (a large picture made for turning, in ordinary
    // pages: the system may take a long while to find large ones, and a screen may open several).
    void Assign(const std::uint32_t* pixels, int width, int height, int pitchPixels, bool straight,
                HelperQueue& helpers);
    // Makes (and touches) the memory a picture of this size is assigned into, so that Assign finds
    // it ready: a large picture's first pages cost the system a while to hand over.
    void Reserve(int width, int height);
    // Trades pictures, memory and all.
    void Swap(TurnedPicture& other) noexcept;
    std::size_t bytes() const { return blockSize_ + clear_.capacity(); }
    // The one block holding its texels and their flags (what Reserve makes and Swap hands over).
    std::size_t blockBytes() const { return blockSize_; }
    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ <= 0 || h_ <= 0; }

    // The picture, its top-left corner at (originX, originY) when unturned, turned by `degrees`
    // (clockwise on screen) about (pivotX, pivotY) and drawn `scale` times its size about it: the
    // pixels it may touch.
    static PixelRect Bounds(int width, int height, float originX, float originY, float pivotX, float pivotY,
                            float degrees, float scale = 1);

    // Draws it so over the 0x??RRGGBB pixels of `dst` (row pitch in pixels), only inside `clip`,
    // faded to `alpha` (255: as it is). With a `background` (same layout) every pixel of `clip` is
    // written: the picture over the background's pixel, so the background need not be copied in.
    void Draw(std::uint32_t* dst, int dstPitchPixels, const PixelRect& clip, float originX, float originY,
              float pivotX, float pivotY, float degrees, const std::uint32_t* background = nullptr,
              int backgroundPitchPixels = 0, float scale = 1, std::uint32_t alpha = 255) const;

    // Forgets where the picture is wholly clear, so that every pixel of it is sampled (to compare
    // against: the same pixels, the long way).
    void ForgetClearBlocks() {
        clear_.clear();
        clearBlocks_ = 0;
    }

  private:
    // Runs a job over the rows [0, rows): job(first, last) on shares of them.
    using RowShare = std::function<void(int rows, const std::function<void(int, int)>& job)>;
    void AssignRows(const std::uint32_t* pixels, int width, int height, int pitchPixels, bool straight,
                    const RowShare& share, bool largePages = false);
    // Memory for `texels` texels and their flags, cleared when `clear` (made ahead, by Reserve),
    // in large pages when `largePages`.
    void Allocate(std::size_t texels, bool clear, bool largePages);
    void FindClearBlocks();

    int w_ = 0, h_ = 0;
    // (w + 2) x (h + 2): the picture inside a clear border, so sampling needs no edge tests.
    std::uint32_t* px_ = nullptr;
    // For each texel, whether it and its right, lower and lower-right neighbours are alike: there
    // a sample is the texel itself, however it falls between them.
    std::uint8_t* flat_ = nullptr;
    // Both in one block on large pages where the system has them: a turned picture is read
    // across many rows at once, and small pages would each take a slot of the address cache.
    void* block_ = nullptr;
    std::size_t blockSize_ = 0;
    // For each square of kBlock x kBlock texels of the bordered picture, whether every texel a
    // sample inside it reads is clear: a turned picture's row steps over such squares at once
    // (a thin picture turned leaves most of its bounds clear).
    std::vector<std::uint8_t> clear_;
    int blocksWide_ = 0;
    std::size_t clearBlocks_ = 0;
};

}  // namespace platform
