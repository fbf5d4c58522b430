/*
 * Hands the player's health to the bar component and adds what is seen of a hit: the blood drop
 * and a rising number. Awake finds the bar among the children; the other methods use it unchecked,
 * so it must exist by then.
 */
#include "game/battle/Player.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/battle/BloodSplatterSmall.h"
#include "game/battle/HealthBarManager.h"

namespace game {

void Player::Awake() {
    if (auto* label = gameObject()->child(0)) playereName = label->GetComponent<engine::Text>();
    if (auto* bar = gameObject()->child(1)) health = bar->GetComponent<HealthBarManager>();
}

void Player::Start() {
    FetchDamageLabel();
}

// Runs again before each number in case dmgTextRT was set after Start. Once the label is found the
// start point is kept, so a number caught in mid-rise cannot become the new origin.
void Player::FetchDamageLabel() {
    // Its place as the scene laid it out is where every number starts.
    if (dmgText_ || !dmgTextRT) return;
    dmgText_ = dmgTextRT->gameObject()->GetComponent<engine::Text>();
    dmgStart_ = dmgTextRT->anchoredPosition;
}

void Player::SetPlayer(int maxHealth, const std::string& /*name*/) {
    if (playereName) playereName->text = "you";
    health->SetHealth(maxHealth);
    lastBlow_ = 0;
}

void Player::TakeDamage(int dmg, int /*tileCount*/) {
    health->TakeDamage(dmg);
    // Keeps the whole blow, not the health lost: 30 against 10 health left stores 30.
    lastBlow_ = dmg;
    if (bloodSplatter) bloodSplatter->PlayAnim();
    ShowDamageNumber(dmg);
}

void Player::ShowDamageNumber(int dmg) {
    FetchDamageLabel();
    if (!dmgText_) return;
    dmgText_->text = std::to_string(dmg);
    dmgTextRT->anchoredPosition = dmgStart_;
    // The number runs on its own object, so the blood drop's fade goes on; a new blow restarts it.
    engine::GameObject& owner = *dmgTextRT->gameObject();
    // An older run left going would also move the label, and its completion would clear the new
    // number early.
    engine::Tween::StopAll(owner);
    engine::Tween::Value(owner, 0.0f, 1.0f, kDamageSeconds, engine::Ease::Linear)
        .OnUpdate([this](float v) {
            dmgTextRT->anchoredPosition = {dmgStart_.x, dmgStart_.y + v * kDamageRise};
        })
        .OnComplete([this] { dmgText_->text.clear(); });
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
