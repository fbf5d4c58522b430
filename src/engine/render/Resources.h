#pragma once
#include <string>

namespace engine {

class Sprite;

// Sprites by resource path ("Creatures/12"). Returns nullptr when no sprite exists there.
// Loaded sprites (and misses) are cached for the run. The backend decides what exists; before
// the engine is booted the art catalogue does.
class Resources {
  public:
    static const Sprite* LoadSprite(const std::string& path);
    static void ClearCache();
};

}  // namespace engine
