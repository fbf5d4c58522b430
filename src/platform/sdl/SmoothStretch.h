#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sdl/PixelRect.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// A picture of 0xAARRGGBB pixels stretched smoothly to another size, pixel for pixel as the
// software renderer stretches a copy with linear scaling (its 7-bit weights, the first and last
// rows and columns held at the edge), so the renderer's own scaled copy can be done on several
// threads and only where it shows. The source stays the caller's and must outlive this.
class SmoothStretch {
  public:
    // Null when it cannot be done so (a picture narrower or lower than two pixels, or too big).
    SmoothStretch(const std::uint32_t* src, int srcW, int srcH, int srcPitchPixels, int dstW, int dstH);
    bool usable() const { return usable_; }

    // Writes the stretched picture's pixels of `part` (within 0,0 .. dstW,dstH) for its rows
    // [first, last) to `out`, whose first row and column are those of part.y and part.x.
    // Any thread; parts of rows of their own.
    void Rows(const PixelRect& part, int first, int last, std::uint32_t* out, int outPitchPixels) const;

  private:
    struct Tap {
        int index = 0;   // the first of the two source pixels (columns) or rows weighed
        int next = 0;    // the second (a row: the same one at the edges)
        int weight = 0;  // of the second, out of 128
    };
    static std::vector<Tap> Taps(int srcN, int dstN, bool rows);

    const std::uint32_t* src_;
    int srcPitch_;
    int dstW_, dstH_;
    std::vector<Tap> columns_, rows_;
    bool usable_ = false;
};

// Shares out the rows of a rectangle: job(first, last) over its rows, in parts of rows of their own.
using RowSharer = std::function<void(const PixelRect&, const std::function<void(int, int)>&)>;

struct CopyColour {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Draws `texture` (a picture made by UploadPicture) stretched to `place` on `surface`, the software
// `renderer`'s own 0x00RRGGBB window surface, inside `clip`, coloured and faded by `colour` and
// blended or not: the pixels the renderer's own scaled copy gives, the stretching shared out by
// `rows`. False when it is not a copy it can take so (then the renderer should draw it).
bool StretchedCopy(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Texture* texture, const PixelRect& place,
                   const PixelRect& clip, CopyColour colour, bool blend, const RowSharer& rows);

}  // namespace platform
