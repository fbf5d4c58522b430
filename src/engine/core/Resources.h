#pragma once
#include <string>

namespace engine {

class Sprite;

// Sprites by resource path ("Creatures/12"). Returns nullptr when no sprite exists there.
// Loaded sprites are cached for the run.
class Resources {
public:
    static const Sprite* LoadSprite(const std::string& path);
    static void ClearCache();
};

}  // namespace engine
