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

BarColors ColorsFor(E_PlayerType type) {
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

    const BarColors colors = ColorsFor(healthbarType);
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
    if (AudioHandler::instance) AudioHandler::instance->PlaySound(hitSound);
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
}

}  // namespace game
