/*
 * Plays a splash on one or two overlay images when the creature is hit. Awake hides both images
 * and counts the pictures; each splash then picks a turn, a height and a picture and fades the
 * image out through a tween on that image's own object.
 */
#include "game/battle/BloodSplatterEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
// Red 200, 78, 78 out of 255, fading from alpha 173/255.
constexpr float kRed = 0.78431374f;
constexpr float kGreenBlue = 0.30588236f;
}  // namespace

void BloodSplatterEnemy::Awake() {
    if (blood1) blood1->color = engine::Color::Clear();
    if (blood2) blood2->color = engine::Color::Clear();
    // Counted once, so pictures added after Awake are not drawn from.
    bloodSpatttersLength = static_cast<int>(bloodSplatters.size());
}

void BloodSplatterEnemy::TakeDamageAnim() {
    Splash(blood1, 0);
    // The integer Range leaves out its upper bound, so this is 0 or 1 and the second splash comes
    // about half the time.
    if (engine::Random::Range(0, 2) == 1) Splash(blood2, kSecondDelay);
}

void BloodSplatterEnemy::Splash(engine::Image* blood, float delay) {
    if (!blood) return;
    auto* rect = blood->gameObject()->rectTransform();
    rect->localEulerAngles.z += static_cast<float>(engine::Random::Range(0, 360));
    rect->anchoredPosition = {0, static_cast<float>(engine::Random::Range(0, 70))};
    // With no splatter pictures there is nothing to draw a choice from.
    if (bloodSpatttersLength > 0)
        blood->sprite = bloodSplatters[engine::Random::Range(0, bloodSpatttersLength)];
    engine::Tween::Value(*blood->gameObject(), 0, 1, kFadeSeconds, engine::Ease::InQuart)
        .SetDelay(delay)
        .OnUpdate([blood](float v) {
            // At v = 0 alpha is 173/255, about 0.68, and at v = 1 it is 0.
            blood->color = {kRed, kGreenBlue, kGreenBlue, (173.0f - 173.0f * v) / 255.0f};
        });
}

}  // namespace game
