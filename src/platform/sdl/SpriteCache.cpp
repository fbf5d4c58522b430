#include "platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/ArtCatalog.h"

namespace platform {

using engine::ArtCatalog;
using engine::ArtEntry;
using engine::Log;

SpriteCache::~SpriteCache() {
    Clear();
}

void SpriteCache::Clear() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

namespace {
std::string key_of(const std::string& path, int width, int height, std::uint32_t tint, int quarterTurns) {
    return path + '|' + std::to_string(width) + 'x' + std::to_string(height) + '|' + std::to_string(tint) +
           '|' + std::to_string(quarterTurns);
}
}  // namespace

SDL_Texture* SpriteCache::Lookup(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SDL_Texture* SpriteCache::Make(const std::string& key, const std::string& path, const ArtEntry& entry,
                               const std::string& body, int width, int height, std::uint32_t tint,
                               int quarterTurns) {
    SDL_Texture* texture = Rasterise(entry, body, width, height, tint, quarterTurns);
    if (!texture) return nullptr;
    ++newThisFrame_;
    ++rasterised_;
    entries_[key] = Entry{texture, path, tint, width, height, quarterTurns, frame_};
    return texture;
}

SpriteCache::Picture SpriteCache::Get(const std::string& path, int width, int height, std::uint32_t tintRgb,
                                      int quarterTurns) {
    if (width <= 0 || height <= 0) return {};
    width = std::min(width, kMaxSide);
    height = std::min(height, kMaxSide);
    quarterTurns = ((quarterTurns % 4) + 4) % 4;
    const std::string key = key_of(path, width, height, tintRgb, quarterTurns);
    if (SDL_Texture* hit = Lookup(key)) return {hit};

    const ArtEntry* entry = ArtCatalog::Find(path);
    if (!entry) return {};
    const std::string* body = icons_.Body(entry->icon);
    if (!body) return {};
    if (newThisFrame_ < kNewPicturesPerFrame)
        return {Make(key, path, *entry, *body, width, height, tintRgb, quarterTurns)};

    // A picture that grows, shrinks or changes colour every frame would be rasterised every frame.
    // Past the budget the nearest size of the same tint stands in (scaled by the renderer), or
    // else the untinted picture at this size, tinted by the renderer.
    Entry* nearest = nullptr;
    auto distance = [&](const Entry& e) { return std::abs(e.width - width) + std::abs(e.height - height); };
    for (auto& [k, e] : entries_)
        if (e.path == path && e.tint == tintRgb && e.quarterTurns == quarterTurns &&
            (!nearest || distance(e) < distance(*nearest)))
            nearest = &e;
    if (nearest) {
        nearest->lastUsed = frame_;
        return {nearest->texture};
    }
    const std::string whiteKey = key_of(path, width, height, 0xffffff, quarterTurns);
    SDL_Texture* white = Lookup(whiteKey);
    if (!white) white = Make(whiteKey, path, *entry, *body, width, height, 0xffffff, quarterTurns);
    return {white, tintRgb};
}

SDL_Texture* SpriteCache::Rasterise(const ArtEntry& entry, const std::string& body, int width, int height,
                                    std::uint32_t tint, int quarterTurns) {
    const std::string svg =
        IconSet::ComposeSvg(entry, body, icons_.viewBoxSize(), width, height, quarterTurns);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    const bool swapped = quarterTurns % 2 != 0;
    SDL_Surface* raw =
        rw ? IMG_LoadSizedSVG_RW(rw, swapped ? height : width, swapped ? width : height) : nullptr;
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
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                         y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                const std::uint32_t p = row[x];
                const std::uint32_t r = ((p >> 16) & 0xff) * tr / 255, g = ((p >> 8) & 0xff) * tg / 255,
                                    b = (p & 0xff) * tb / 255;
                row[x] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
            }
        }
        SDL_UnlockSurface(surface);
    }
    // A picture without a single see-through pixel (a full-screen backdrop) is copied, not blended:
    // blending costs the software renderer per pixel. Its blend mode marks it (see DrawSprite).
    bool opaque = true;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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

}  // namespace platform
