#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace platform {

// A picture's 0xAARRGGBB pixels kept as runs of one colour, row after row: a full-screen backdrop
// of a few flat colours takes some hundred kilobytes instead of megabytes and comes back, pixel for
// pixel, in a few milliseconds rather than being painted from its vector art again.
class PackedPicture {
  public:
    // Packs the pixels of `surface` (ARGB8888); an empty picture when its runs would take more
    // than `maxBytes` (a picture of many colours is not worth keeping so).
    static PackedPicture Pack(SDL_Surface* surface, std::size_t maxBytes);

    bool empty() const { return width_ <= 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t bytes() const { return runs_.size() * sizeof(Run); }

    // A new ARGB8888 surface of the pixels packed (the caller frees it); null when empty.
    SDL_Surface* Unpack() const;
    // The pixels packed written into `pixels`, rows `pitchPixels` apart (width() x height() of them).
    void UnpackInto(std::uint32_t* pixels, int pitchPixels) const;

  private:
    struct Run {
        std::uint32_t count;
        std::uint32_t pixel;
    };
    std::vector<Run> runs_;
    int width_ = 0, height_ = 0;
};

}  // namespace platform
