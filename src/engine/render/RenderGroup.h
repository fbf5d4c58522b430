#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks a subtree that turns as one piece (a board and its tiles): while its object stands at an
// angle, a backend may draw the subtree's commands once, unturned, into a picture and turn that
// one picture instead of every piece. Only a subtree whose commands come one after the other in
// the frame's drawing order is offered as a group.
//
// With `apart` set it marks the opposite: a subtree inside a group that is not part of it and is
// drawn piece by piece at its own angle (a sign that stays upright on a turning board). Its
// commands should come after the group's in the drawing order, or they break the group's run.
class RenderGroup : public Component {
  public:
    RenderGroup() = default;
    explicit RenderGroup(bool apart) : apart(apart) {}

    bool apart = false;
};

}  // namespace engine
