#pragma once
#include <array>
#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// A see-through fill of one colour laid on 0x00RRGGBB pixels by a table per channel: each channel of
// a blended fill depends on that channel of the pixel under it alone, so the table is read off the
// software renderer's own blended fill over a ramp of every value, and the pixels come out as its
// fill gives them, while the table is laid on by as many threads as the caller shares rows among.
class BlendedFill {
  public:
    BlendedFill();
    ~BlendedFill();
    BlendedFill(const BlendedFill&) = delete;
    BlendedFill& operator=(const BlendedFill&) = delete;

    // Makes the table for (r, g, b) at alpha `a`; false when it cannot be read off the renderer.
    bool Prepare(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // Lays the prepared fill on `width` pixels of each of `rows` rows, `pitchPixels` apart (any thread).
    void Apply(std::uint32_t* pixels, int pitchPixels, int width, int rows) const;

  private:
    SDL_Surface* ramp_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::array<std::array<std::uint8_t, 256>, 3> table_{};
    std::uint32_t top_ = 0;  // what the fill leaves in the unused top byte
    std::uint32_t prepared_ = 0;
    bool ready_ = false;
};

}  // namespace platform
