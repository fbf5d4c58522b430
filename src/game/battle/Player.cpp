#include "game/battle/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/battle/BloodSplatterSmall.h"
#include "game/battle/HealthBarManager.h"

namespace game {

void Player::Awake() {
    if (auto* label = gameObject()->child(0)) playereName = label->GetComponent<engine::Text>();
    if (auto* bar = gameObject()->child(1)) health = bar->GetComponent<HealthBarManager>();
}

void Player::SetPlayer(int maxHealth, const std::string& /*name*/) {
    if (playereName) playereName->text = "you";
    health->SetHealth(maxHealth);
}

void Player::TakeDamage(int dmg, int /*tileCount*/) {
    health->TakeDamage(dmg);
    if (bloodSplatter) bloodSplatter->PlayAnim();
}

void Player::Heal() {
    engine::Log::Info("Healing");
    health->Heal();
}

bool Player::IsDead() const {
    return health->IsDead();
}

int Player::GetHealth() const {
    return health->curHealth;
}

}  // namespace game
