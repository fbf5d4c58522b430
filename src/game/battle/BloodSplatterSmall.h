#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// A single blood drop on the player's side at every hit the player takes. The drop is the
// object's child 0.
class BloodSplatterSmall : public engine::Component {
  public:
    engine::RectTransform* bloodTransform = nullptr;
    engine::Image* bloodImage = nullptr;
    engine::Color colToChange = engine::Color::White();

    void Awake() override;
    void Start() override;

    void PlayAnim();
    // Hides the drop and moves it to a fresh random place and angle for the next hit.
    void ResetValues();
};

}  // namespace game
