#pragma once
#include <cstdint>

#include "platform/sdl/PackedPicture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// A picture for `renderer` made from `surface` (which stays the caller's). On the software
// renderer it is a streaming 0xAARRGGBB texture, so the renderer can read its pixels back and
// blend it faded or tinted with its own loop; elsewhere a plain texture.
SDL_Texture* UploadPicture(SDL_Renderer* renderer, SDL_Surface* surface);
// The same for a picture kept packed, unpacked straight into the texture on the software renderer.
SDL_Texture* UploadPacked(SDL_Renderer* renderer, const PackedPicture& packed);

// The pixels of a picture made by UploadPicture on the software renderer (0xAARRGGBB rows,
// `pitchPixels` apart), or false when they cannot be read.
bool PicturePixels(SDL_Texture* texture, const std::uint32_t*& pixels, int& pitchPixels);

// Blends `width` x `height` pixels of a picture with straight alpha over the 0x00RRGGBB pixels of
// `dst`, its colour multiplied by (r, g, b) / 255 and its alpha by a / 255, rounded at every step
// as the software renderer's modulated blit rounds, so the pixels come out the same.
void BlendFaded(const std::uint32_t* src, int srcPitchPixels, std::uint32_t* dst, int dstPitchPixels,
                int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

// Blends a fill of (r, g, b) at alpha `a` over `width` x `height` 0x00RRGGBB pixels of `dst`, the
// colour taken times a / 255 once and each pixel times (255 - a) / 255, rounded down as the
// software renderer's blended fill rounds, so the pixels come out the same.
void BlendFill(std::uint32_t* dst, int dstPitchPixels, int width, int height, std::uint8_t r, std::uint8_t g,
               std::uint8_t b, std::uint8_t a);

}  // namespace platform
