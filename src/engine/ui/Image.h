#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

// A UI picture filling its rectangle: the sprite tinted by `color`, or a plain rectangle of
// `color` when there is no sprite. A raycast target takes touches for its object.
class Image : public Component {
  public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    bool preserveAspect = false;
    bool raycastTarget = true;
};

}  // namespace engine
