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
    // The preview of a chain being dragged (set by the scene; without them nothing is drawn): a
    // lighter segment over the part of the filled bar the blow would take, and its number.
    engine::RectTransform* previewBar = nullptr;
    engine::Text* previewText = nullptr;

    void Awake() override;

    // A full bar of `health`.
    void SetHealth(int health);
    // Plays the hit sound; health never drops below 0.
    void TakeDamage(int dmg);
    // Restores half of the maximum, never above it.
    void Heal();
    bool IsDead() const { return curHealth <= 0; }

    // Shows what a blow of `dmg` would take, without taking it; display only.
    void ShowPreview(int dmg);
    void HidePreview();
    bool previewShown() const { return previewShown_; }
    int previewDamage() const { return previewDamage_; }

  private:
    void Redraw();
    void RedrawPreview();
    bool previewShown_ = false;
    int previewDamage_ = 0;
};

}  // namespace game
