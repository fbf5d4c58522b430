#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

// Sprites by resource path ("Creatures/12"). Returns nullptr when no sprite exists there.
// Loaded sprites (and misses) are cached for the run. The backend decides what exists; before
// the engine is booted the art catalogue does.
class Resources {
  public:
    static const Sprite* LoadSprite(const std::string& path);
    static void ClearCache();
    // Asks the backend to make the sprite's picture for drawing at `canvasSize` in `tint` (keeping
    // its aspect when asked) ahead of the frame that draws it: a scene being loaded has its largest
    // pictures made while the loader waits, not in its first frame.
    static void PrepareSprite(const std::string& path, Vec2 canvasSize, bool preserveAspect,
                              Color tint = Color::White());
};

}  // namespace engine
