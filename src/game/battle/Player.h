#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/battle/IHittable.h"

namespace engine {
class Text;
}

namespace game {

class HealthBarManager;
class BloodSplatterSmall;

// The player's side of the battle: a name label (child 0), a health bar (child 1) and a
// blood drop shown at every hit. The board drives it.
class Player : public engine::Component, public IHittable {
  public:
    engine::Text* playereName = nullptr;
    HealthBarManager* health = nullptr;
    BloodSplatterSmall* bloodSplatter = nullptr;  // set by the scene

    void Awake() override;

    // Full health for a new battle; the label always reads "you".
    void SetPlayer(int health, const std::string& name);
    void TakeDamage(int dmg, int tileCount) override;
    void Heal();
    bool IsDead() const override;
    int GetHealth() const;
};

}  // namespace game
