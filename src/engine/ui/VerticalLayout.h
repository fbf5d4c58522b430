#pragma once
#include "engine/core/Component.h"

namespace engine {

// Stacks the active children of its rectangle from the top down, each at the height of its size
// delta, with
// `spacing` between them, and (with `fitHeight`) makes the rectangle just tall enough to hold
// them: the content of a scrolling list. Children keep their horizontal placement. It arranges
// every frame, so children added or switched on are placed before they are drawn.
class VerticalLayout : public Component {
  public:
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    bool fitHeight = true;

    void Update() override { Arrange(); }
    // Places the children now.
    void Arrange();
};

}  // namespace engine
