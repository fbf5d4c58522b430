#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

// One or two blood splatters over the creature at every hit it takes.
class BloodSplatterEnemy : public engine::Component {
  public:
    static constexpr float kFadeSeconds = 1.2f;
    static constexpr float kSecondDelay = 0.4f;

    BloodSplatterEnemy() = default;
    BloodSplatterEnemy(engine::Image* blood1, engine::Image* blood2,
                       std::vector<const engine::Sprite*> sprites)
        : blood1(blood1), blood2(blood2), bloodSplatters(std::move(sprites)) {}

    engine::Image* blood1 = nullptr;
    engine::Image* blood2 = nullptr;
    std::vector<const engine::Sprite*> bloodSplatters;
    int bloodSpatttersLength = 0;

    void Awake() override;

    void TakeDamageAnim();

  private:
    void Splash(engine::Image* blood, float delay);
};

}  // namespace game
