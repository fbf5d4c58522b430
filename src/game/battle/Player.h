#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/battle/IHittable.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class HealthBarManager;
class BloodSplatterSmall;

// The player's side of the battle: a name label (child 0), a health bar (child 1) and a
// blood drop shown at every hit, and the number of every blow rising from its place, as the
// creature's does. The board drives it.
class Player : public engine::Component, public IHittable {
  public:
    static constexpr float kDamageRise = 120.0f;
    static constexpr float kDamageSeconds = 1.1f;

    engine::Text* playereName = nullptr;
    HealthBarManager* health = nullptr;
    BloodSplatterSmall* bloodSplatter = nullptr;  // set by the scene
    // The floating number of the last blow (set by the scene; its place there is where it starts).
    engine::RectTransform* dmgTextRT = nullptr;

    void Awake() override;
    void Start() override;

    // Full health for a new battle; the label always reads "you".
    void SetPlayer(int health, const std::string& name);
    void TakeDamage(int dmg, int tileCount) override;
    void Heal();
    bool IsDead() const override;
    int GetHealth() const;
    // The last blow taken in this battle (0 before the first); the result screen says what ended it.
    int LastBlow() const { return lastBlow_; }

  private:
    void FetchDamageLabel();
    void ShowDamageNumber(int dmg);
    engine::Text* dmgText_ = nullptr;
    engine::Vec2 dmgStart_{};
    int lastBlow_ = 0;
};

}  // namespace game
