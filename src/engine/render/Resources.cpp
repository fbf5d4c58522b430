#include "engine/render/Resources.h"

#include <map>
#include <memory>

#include "engine/core/Platform.h"
#include "engine/render/ArtCatalog.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
// Misses are cached too: a path without a sprite stays without one for the run.
std::map<std::string, std::unique_ptr<Sprite>> gCache;
}  // namespace

const Sprite* Resources::LoadSprite(const std::string& path) {
    if (auto it = gCache.find(path); it != gCache.end()) return it->second.get();
    int w = 0, h = 0;
    bool exists = false;
    if (Platform* platform = Platform::active()) {
        exists = platform->SpriteExists(path, w, h);
    } else if (const ArtEntry* art = ArtCatalog::Find(path)) {
        // Without a backend (tools, plain unit tests) the art picks say what exists.
        exists = true;
        w = art->width;
        h = art->height;
    }
    std::unique_ptr<Sprite> sprite;
    if (exists) sprite = std::make_unique<Sprite>(path, w, h);
    return gCache.emplace(path, std::move(sprite)).first->second.get();
}

void Resources::PrepareSprite(const std::string& path, Vec2 canvasSize, bool preserveAspect, Color tint) {
    if (Platform* platform = Platform::active(); platform && LoadSprite(path))
        platform->PrepareSprite(path, canvasSize, preserveAspect, tint);
}

void Resources::ClearCache() {
    gCache.clear();
}

}  // namespace engine
