#pragma once
#include <cstdint>

#include "platform/sdl/PixelRect.h"

struct SDL_Texture;

namespace platform {

class TurnedPicture;

// One drawing command resolved into what the renderer is asked to do: the picture (by its serial,
// since a picture never changes once made), where and how. Two operations that compare equal put
// the same pixels on the screen, so the frames between them need not be redrawn there.
struct DrawOp {
    enum class Kind : std::uint8_t {
        Fill,         // a rectangle of whole pixels in a colour, blended or copied
        Triangles,    // a turned rectangle in a colour, as two triangles
        Copy,         // a picture copied to whole pixels, scaled when the sizes differ
        CopyTurned,   // a picture turned (degrees clockwise on screen) or mirrored about its centre
        CopyTurnedF,  // the same at a fractional position (turned text)
        Group,        // a picture of several commands, turned about a pivot
        Turned,       // a picture turned (and scaled) about its centre by the renderer's own turn
    };
    Kind kind = Kind::Fill;
    // A fill's or the triangles' colour; for pictures the colour modulation and alpha.
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    std::uint8_t flip = 0;      // SDL_RendererFlip bits
    bool blend = true;          // blended, or copied (an opaque fill, a picture without a clear pixel)
    bool scaled = false;        // a copy whose picture is not the size of its destination
    bool clipped = false;       // drawn only inside `clip` (a mask above it)
    std::uint64_t picture = 0;  // the picture's serial; 0 for fills
    // Fills and copies: the destination in whole pixels. Group: where the picture stands unturned.
    PixelRect dst{};
    // CopyTurnedF: the destination as fractions. Group: the pivot (fx, fy).
    float fx = 0, fy = 0, fw = 0, fh = 0;
    float angle = 0;  // degrees, clockwise on screen
    // Group and Turned: where the picture's top-left corner stands unturned, and its scale.
    float ox = 0, oy = 0, scale = 1;
    float vx[4]{}, vy[4]{};  // triangle corners
    PixelRect clip{};
    PixelRect bounds{};  // every pixel the operation may touch (inside its clip)

    // Not compared: the picture is named by its serial.
    SDL_Texture* texture = nullptr;
    const TurnedPicture* pixels = nullptr;

    // An opaque fill: every pixel of its rectangle (and clip) set, whatever was under it.
    bool opaque() const { return kind == Kind::Fill && !blend; }
    // The rectangle it paints over wholly, whatever was under it (an opaque fill, an opaque
    // picture copied one to one); false when there is none.
    bool Covers(PixelRect& out) const {
        if (blend || (kind != Kind::Fill && (kind != Kind::Copy || scaled))) return false;
        out = clipped ? dst.Intersect(clip) : dst;
        return !out.empty();
    }
    std::uint64_t Hash() const;
    bool Same(const DrawOp& o) const;

    // A serial for a new picture, never given twice in a run.
    static std::uint64_t NewPictureSerial();
};

}  // namespace platform
