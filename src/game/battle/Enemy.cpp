/*
 * Shows the creature in battle and plays its reaction to each hit. SetCreature fills the picture,
 * name and health bar and passes the damage list to the board. TakeDamage lowers the health first,
 * then starts the shake, the blood and the rising number, which are display only. The health bar
 * must be set before either call or IsDead, as it is used without a null check, unlike the
 * optional picture, name and board.
 */
#include "game/battle/Enemy.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BloodSplatterEnemy.h"
#include "game/battle/HealthBarManager.h"
#include "game/battle/IBattleBoard.h"

namespace game {

namespace {
constexpr engine::Vec2 kDamageStart{-300, -50};
constexpr float kDamageRise = 180.0f;
constexpr float kDamageSeconds = 1.1f;
constexpr float kShakeSeconds = 0.2f;
}  // namespace

void Enemy::Awake() {
    if (auto* label = gameObject()->child(0)) creatureName = label->GetComponent<engine::Text>();
    if (auto* picture = gameObject()->child(1)) {
        creatureImage = picture->GetComponent<engine::Image>();
        imgRect = picture->rectTransform();
    }
    bse = gameObject()->GetComponent<BloodSplatterEnemy>();
}

void Enemy::Start() {
    FetchDamageLabel();
}

// Does nothing once the label is found. TakeDamage calls it again, so a dmgTextRT handed over
// after Start still works.
void Enemy::FetchDamageLabel() {
    if (!dmgText && dmgTextRT) dmgText = dmgTextRT->gameObject()->GetComponent<engine::Text>();
}

void Enemy::SetCreature(const engine::Sprite* sprite, const std::string& name, int maxHealth,
                        const std::vector<int>& dmg) {
    if (creatureImage) creatureImage->sprite = sprite;
    if (creatureName) creatureName->text = name;
    health->SetHealth(maxHealth);
    if (board) board->SetDamageList(dmg);
}

void Enemy::TakeDamage(int damage, int /*tileCount*/) {
    health->TakeDamage(damage);
    StartSequence(Shake());
    if (bse) bse->TakeDamageAnim();

    FetchDamageLabel();
    if (!dmgText) return;
    dmgText->text = std::to_string(damage);
    dmgTextRT->anchoredPosition = kDamageStart;
    // A new number replaces the one still rising: the old tween stops where it is.
    engine::Tween::StopAll(*gameObject());
    engine::Tween::Value(*gameObject(), 0.0f, 1.0f, kDamageSeconds, engine::Ease::Linear)
        .OnUpdate([this](float v) {
            // Only the height changes: v = 0.5 gives 0.5 * 180 - 50 = 40, and the number ends at
            // 130.
            dmgTextRT->anchoredPosition = {kDamageStart.x, v * kDamageRise + kDamageStart.y};
        })
        .OnComplete([this] { dmgText->text.clear(); });
}

bool Enemy::IsDead() const {
    return health->IsDead();
}

engine::Sequence Enemy::Shake() {
    float elapsed = 0;
    while (elapsed < kShakeSeconds) {
        elapsed += engine::Time::deltaTime();
        if (imgRect) imgRect->localEulerAngles = {0, 0, engine::Random::value() * 20.0f - 10.0f};
        co_await engine::NextFrame{};
    }
    // Without this reset the picture would keep its last random tilt.
    if (imgRect) imgRect->localEulerAngles = {};
}

}  // namespace game
