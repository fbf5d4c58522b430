#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks a subtree that turns as one piece (a board and its tiles): while its object stands at an
// angle, a backend may draw the subtree's commands once, unturned, into a picture and turn that
// one picture instead of every piece. Only a subtree whose commands come one after the other in
// the frame's drawing order is offered as a group.
class RenderGroup : public Component {};

}  // namespace engine
