/*
 * Turns chain lengths and the profile's weapon and shield levels into blows and health.
 * ChainDamage settles a chain's outcome as one signed number, calling CalculateDmg when the chain
 * outgrows the creature's list, and HitOf splits that number into both sides' blows. The
 * weapon-based formulas need PlayerPreferences::pp set beforehand.
 */
#include "game/core/DamageCalculator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/core/PlayerPreferences.h"
#include "game/core/Saturating.h"

namespace game {

namespace {
int round_up(float v) {
    return CeilWithin(static_cast<double>(v), DamageCalculator::kStatLimit);
}
}  // namespace

int DamageCalculator::CalculateDmg(int tilesConnected) {
    const float w = static_cast<float>(PlayerPreferences::pp->weaponLevel);
    const int t = tilesConnected;
    // In floating point: the weapon level of an edited profile may be anywhere in the 32-bit range.
    const float p = static_cast<float>((t - 2) * (t - 2)) * (w + 1.0f);
    // Five tiles at weapon level 0 give 9 / 19 + 2 + 0, about 2.47, which rounds up to 3.
    const float s = p / 19.0f + static_cast<float>(t - 3) + w;
    return round_up(s);
}

int DamageCalculator::CalculateBaseEnemyDamage() {
    const float w = static_cast<float>(PlayerPreferences::pp->weaponLevel);
    return round_up(w / 130.0f * 160.0f + 2.0f);
}

int DamageCalculator::CalculateHealth() {
    const float w = static_cast<float>(PlayerPreferences::pp->weaponLevel);
    // Rounding comes before the factor 14, so level 18 gives 19 * 14 = 266.
    const std::int64_t h = static_cast<std::int64_t>(round_up((w + 1.0f) / 19.0f + w)) * 14;
    return static_cast<int>(std::clamp<std::int64_t>(h, -kStatLimit, kStatLimit));
}

int DamageCalculator::PlayerHealth() {
    // Without a profile the shield counts as 0, giving 20 health.
    const std::int64_t shield = PlayerPreferences::pp ? PlayerPreferences::pp->shieldLevel : 0;
    return static_cast<int>(std::clamp<std::int64_t>(20 + 2 * shield, 1, kStatLimit));
}

int DamageCalculator::ChainDamage(int tilesConnected, const std::vector<int>& enemyDamageList) {
    const int n = tilesConnected;
    const int length = static_cast<int>(enemyDamageList.size());
    if (n <= 0) return 0;
    if (length < n) return CalculateDmg(n);
    // Shorter chains draw later entries: with {4, 8}, one tile returns -8 and two return -4.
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
    // A signed damage of 0 leaves both flags false, so neither side is struck.
    return hit;
}

}  // namespace game
