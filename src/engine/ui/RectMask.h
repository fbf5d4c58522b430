#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Cuts the UI below its object to the object's rectangle: what lies outside is neither drawn
// nor touched. Nested masks cut to their overlap. The mask is the axis-aligned box around the
// rectangle as scaled and turned.
class RectMask : public Component {
  public:
    // The canvas rectangle the mask cuts to, or an empty one when its object has no rectangle.
    Rect canvasClip() const;
};

}  // namespace engine
