#pragma once
#include "engine/core/Component.h"
#include "game/core/Enums.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The health of one side of a battle: the number, the bar and its "cur/max" label, and the
// side's hit sound. Its object's children, in order: background image, filled bar, label;
// they must exist before the component is added.
class HealthBarManager : public engine::Component {
  public:
    static constexpr float BAR_WIDTH = 450.0f;

    explicit HealthBarManager(E_PlayerType type = E_PlayerType::Player) : healthbarType(type) {}

    E_PlayerType healthbarType;
    int maxHealth = 0;
    int curHealth = 0;
    engine::Text* healthText = nullptr;
    engine::RectTransform* healthbar = nullptr;
    E_SoundType hitSound = E_SoundType::PlayerHit;

    void Awake() override;

    // A full bar of `health`.
    void SetHealth(int health);
    // Plays the hit sound; health never drops below 0.
    void TakeDamage(int dmg);
    // Restores half of the maximum, never above it.
    void Heal();
    bool IsDead() const { return curHealth <= 0; }

  private:
    void Redraw();
};

}  // namespace game
