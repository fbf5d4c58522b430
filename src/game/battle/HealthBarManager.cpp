#include "game/battle/HealthBarManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/AudioHandler.h"

namespace game {

namespace {

struct BarColors {
    engine::Color background, bar, label;
};

// The minus sign in front of a previewed blow (U+2212, as wide as a figure).
constexpr const char* kMinus = "\xe2\x88\x92";

// The lighter tone of the bar's colour that marks the health a dragged chain would take.
engine::Color lighter(engine::Color c) {
    constexpr float kTowardsWhite = 0.55f;
    return {c.r + (1 - c.r) * kTowardsWhite, c.g + (1 - c.g) * kTowardsWhite, c.b + (1 - c.b) * kTowardsWhite,
            c.a};
}

BarColors colors_for(E_PlayerType type) {
    if (type == E_PlayerType::Enemy) return {{0.285f, 0.082f, 0.082f, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
    return {{0.145f, 0.269f, 0.109f, 1}, {0.367f, 0.641f, 0.273f, 1}, {0.367f, 0.641f, 0.273f, 1}};
}

}  // namespace

void HealthBarManager::Awake() {
    curHealth = maxHealth;
    engine::GameObject* bg = gameObject()->child(0);
    engine::GameObject* bar = gameObject()->child(1);
    engine::GameObject* label = gameObject()->child(2);
    if (label) healthText = label->GetComponent<engine::Text>();
    if (bar) healthbar = bar->rectTransform();

    const BarColors colors = colors_for(healthbarType);
    if (bg)
        if (auto* img = bg->GetComponent<engine::Image>()) img->color = colors.background;
    if (bar)
        if (auto* img = bar->GetComponent<engine::Image>()) img->color = colors.bar;
    if (healthText) healthText->color = colors.label;

    // The hit sound follows the bar's kind: PlayerHit for the player, EnemyHit for the creature.
    hitSound = static_cast<E_SoundType>(static_cast<int>(healthbarType) + 1);
    Redraw();
}

void HealthBarManager::SetHealth(int health) {
    maxHealth = health;
    curHealth = health;
    Redraw();
}

void HealthBarManager::TakeDamage(int dmg) {
    PlaySound(hitSound);
    curHealth = std::max(curHealth - dmg, 0);
    Redraw();
}

void HealthBarManager::Heal() {
    curHealth = std::min(maxHealth, curHealth + maxHealth / 2);
    Redraw();
}

void HealthBarManager::Redraw() {
    if (healthbar) {
        // A bar that was never given a maximum shows empty rather than dividing by zero.
        const float width =
            maxHealth > 0 ? static_cast<float>(curHealth) * BAR_WIDTH / static_cast<float>(maxHealth) : 0.0f;
        healthbar->sizeDelta.x = width;
    }
    if (healthText) healthText->text = std::to_string(curHealth) + "/" + std::to_string(maxHealth);
    RedrawPreview();
}

void HealthBarManager::ShowPreview(int dmg) {
    if (previewShown_ && previewDamage_ == dmg) return;
    previewShown_ = true;
    previewDamage_ = dmg;
    RedrawPreview();
}

void HealthBarManager::HidePreview() {
    if (!previewShown_) return;
    previewShown_ = false;
    previewDamage_ = 0;
    RedrawPreview();
}

void HealthBarManager::RedrawPreview() {
    // The scene hands the preview in after the bar is made, so its tone is set as it is drawn.
    const BarColors colors = colors_for(healthbarType);
    if (previewBar) {
        previewBar->gameObject()->SetActive(previewShown_);
        if (auto* img = previewBar->gameObject()->GetComponent<engine::Image>())
            img->color = lighter(colors.bar);
        if (previewShown_ && maxHealth > 0) {
            // The segment ends where the filled bar ends and reaches back as far as the blow would,
            // never past the bar's start.
            const int taken = std::clamp(previewDamage_, 0, curHealth);
            const float perPoint = BAR_WIDTH / static_cast<float>(maxHealth);
            previewBar->anchoredPosition.x = static_cast<float>(curHealth - taken) * perPoint;
            previewBar->sizeDelta.x = static_cast<float>(taken) * perPoint;
        }
    }
    if (previewText) previewText->color = lighter(colors.label);
    if (previewText)
        previewText->text = previewShown_ ? std::string(kMinus) + std::to_string(previewDamage_) : "";
}

}  // namespace game
