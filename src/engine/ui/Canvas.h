#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace engine {

// The root of a UI tree. Its rectangle is the 1080 x 1920 reference canvas; its children are
// drawn in hierarchy order. Canvases and world sprites draw in order of `sortingOrder`.
class Canvas : public Component {
  public:
    static constexpr Vec2 kReferenceSize = kCanvasReferenceSize;
    int sortingOrder = 0;

    void Awake() override;  // stretches its own rectangle over the reference canvas
};

}  // namespace engine
