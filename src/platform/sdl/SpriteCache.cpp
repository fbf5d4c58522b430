#include "platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/ArtCatalog.h"

namespace engine {

SpriteCache::~SpriteCache() { Clear(); }

void SpriteCache::Clear() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

SDL_Texture* SpriteCache::Get(const std::string& path, int width, int height, std::uint32_t tintRgb) {
    if (width <= 0 || height <= 0) return nullptr;
    width = std::min(width, kMaxSide);
    height = std::min(height, kMaxSide);
    const std::string key = path + '|' + std::to_string(width) + 'x' + std::to_string(height) + '|' + std::to_string(tintRgb);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }

    const ArtEntry* entry = ArtCatalog::Find(path);
    if (!entry) return nullptr;
    const std::string* body = icons_.Body(entry->icon);
    if (!body) return nullptr;

    // A picture that grows or shrinks every frame would be rasterised every frame; past the
    // budget, the nearest size already made stands in (scaled by the renderer).
    if (newThisFrame_ >= kNewPicturesPerFrame) {
        Entry* nearest = nullptr;
        for (auto& [k, e] : entries_)
            if (e.path == path && e.tint == tintRgb &&
                (!nearest || std::abs(e.width - width) + std::abs(e.height - height) <
                                 std::abs(nearest->width - width) + std::abs(nearest->height - height)))
                nearest = &e;
        if (nearest) {
            nearest->lastUsed = frame_;
            return nearest->texture;
        }
    }

    SDL_Texture* texture = Rasterise(*entry, *body, width, height, tintRgb);
    if (!texture) return nullptr;
    ++newThisFrame_;
    ++rasterised_;
    entries_[key] = Entry{texture, path, tintRgb, width, height, frame_};
    return texture;
}

SDL_Texture* SpriteCache::Rasterise(const ArtEntry& entry, const std::string& body, int width, int height,
                                    std::uint32_t tint) {
    const std::string svg = IconSet::ComposeSvg(entry, body, icons_.viewBoxSize(), width, height);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw) {
        Log::Warning("Cannot rasterise icon " + entry.icon + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!surface) return nullptr;

    // Bake the tint into the pixels once instead of modulating on every copy.
    if (tint != 0xffffff) {
        const std::uint32_t tr = (tint >> 16) & 0xff, tg = (tint >> 8) & 0xff, tb = tint & 0xff;
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                const std::uint32_t p = row[x];
                const std::uint32_t r = ((p >> 16) & 0xff) * tr / 255, g = ((p >> 8) & 0xff) * tg / 255,
                                    b = (p & 0xff) * tb / 255;
                row[x] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
            }
        }
        SDL_UnlockSurface(surface);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SpriteCache::EndFrame() {
    ++frame_;
    newThisFrame_ = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
