#include "game/core/EnemyStatsCalculator.h"

#include <cmath>

#include "game/core/DamageCalculator.h"
#include "game/core/PlayerPreferences.h"

namespace game {

namespace {
// The first three battles of a profile face creatures at half health.
bool is_early_battle() {
    return PlayerPreferences::pp->enemiesEncountered <= 2;
}
}  // namespace

void EnemyStatsCalculator::SetEnemyStats(EnemyCreature& enemy, int /*enemyPorbability*/,
                                         int /*maxProbability*/, int locationID, int enemyIndex,
                                         int /*enemyDefeated*/, bool locationDefeated) {
    if (locationID <= 8) {
        CalculateStatsForBasicGame(enemy, locationID, enemyIndex, locationDefeated);
        return;
    }
    const int b = DamageCalculator::CalculateBaseEnemyDamage();
    const int h = DamageCalculator::CalculateHealth();
    enemy.dmg = {b / 2, b};
    enemy.health = is_early_battle() ? (h + 6) / 2 : h + 6;
}

void EnemyStatsCalculator::CalculateStatsForBasicGame(EnemyCreature& enemy, int locationID, int enemyIndex,
                                                      bool locationDefeated) {
    // Once a location's boss has fallen, every creature there fights like the last main boss.
    if (locationDefeated) {
        locationID = 8;
        enemyIndex = 9;
    }
    const int n = enemyIndex + 10 * locationID;
    enemy.dmg = {n - 9, 2 * (n - 9)};
    const int x = 21 * (n - 10);
    const int a = static_cast<int>(std::ceil(static_cast<float>(x) * 0.25f + static_cast<float>(x) + 21.0f));
    enemy.health = is_early_battle() ? a / 2 : a;
}

}  // namespace game
