#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

// Shows a sprite on a world object, centred on its transform, tinted by `color`.
// `size` is the drawn size in world units before the transform's scale.
class SpriteRenderer : public Component {
  public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    Vec2 size{1, 1};
    int sortingOrder = 0;  // world objects and canvases draw in order of this, then hierarchy
};

}  // namespace engine
