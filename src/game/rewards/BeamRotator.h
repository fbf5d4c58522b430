#pragma once
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

// Turns the light beams behind a new item. It has no clock of its own: its owner calls
// RotateBeam once a frame for as long as the beams should turn, and a frame without a call
// leaves them where they are.
class BeamRotator : public engine::Component {
  public:
    static constexpr float kDegreesPerSecond = 4.0f;

    engine::RectTransform* rt = nullptr;

    void Awake() override;
    // Turns the beams counter-clockwise by this frame's share of 4 degrees a second.
    void RotateBeam();
};

}  // namespace game
