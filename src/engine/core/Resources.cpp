#include "engine/core/Resources.h"

#include <map>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Platform.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
// Misses are cached too: a path without a sprite stays without one for the run.
std::map<std::string, std::unique_ptr<Sprite>> gCache;
}

const Sprite* Resources::LoadSprite(const std::string& path) {
    if (auto it = gCache.find(path); it != gCache.end()) return it->second.get();
    if (!Application::hasPlatform()) return nullptr;
    int w = 0, h = 0;
    std::unique_ptr<Sprite> sprite;
    if (Application::platform().SpriteExists(path, w, h)) sprite = std::make_unique<Sprite>(path, w, h);
    return gCache.emplace(path, std::move(sprite)).first->second.get();
}

void Resources::ClearCache() { gCache.clear(); }

}  // namespace engine
