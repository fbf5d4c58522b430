#include "game/core/DamageCalculator.h"

#include <cmath>

#include "game/core/PlayerPreferences.h"

namespace game {

namespace {
int round_up(float v) {
    return static_cast<int>(std::ceil(v));
}
}  // namespace

int DamageCalculator::CalculateDmg(int tilesConnected) {
    const int w = PlayerPreferences::pp->weaponLevel;
    const int t = tilesConnected;
    const int p = (t - 2) * (t - 2) * (w + 1);
    const float s = static_cast<float>(p) / 19.0f + static_cast<float>(t - 3) + static_cast<float>(w);
    return round_up(s);
}

int DamageCalculator::CalculateBaseEnemyDamage() {
    const float w = static_cast<float>(PlayerPreferences::pp->weaponLevel);
    return round_up(w / 130.0f * 160.0f + 2.0f);
}

int DamageCalculator::CalculateHealth() {
    const float w = static_cast<float>(PlayerPreferences::pp->weaponLevel);
    return round_up((w + 1.0f) / 19.0f + w) * 14;
}

int DamageCalculator::ChainDamage(int tilesConnected, const std::vector<int>& enemyDamageList) {
    const int n = tilesConnected;
    const int length = static_cast<int>(enemyDamageList.size());
    if (n <= 0) return 0;
    if (length < n) return CalculateDmg(n);
    return -enemyDamageList[static_cast<std::size_t>(length - n)];
}

ChainHit DamageCalculator::HitOf(int signedDamage, int tilesConnected,
                                 const std::vector<int>& enemyDamageList) {
    ChainHit hit;
    if (signedDamage > 0) {
        hit.creatureHit = true;
        hit.toCreature = signedDamage;
        if (tilesConnected == 3) {
            // An empty damage list has no blow to halve.
            const int first = enemyDamageList.empty() ? 0 : enemyDamageList[0];
            hit.playerHit = true;
            hit.toPlayer = round_up(static_cast<float>(first) * 0.5f);
        }
    } else if (signedDamage < 0) {
        hit.playerHit = true;
        hit.toPlayer = -signedDamage;
    }
    return hit;
}

}  // namespace game
