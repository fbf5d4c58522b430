#pragma once
#include "game/core/ContentRecords.h"

namespace game {

// Rates a creature for the coming battle: overwrites its health and its damage list.
class EnemyStatsCalculator {
  public:
    EnemyStatsCalculator() = delete;

    // enemyPorbability, maxProbability and enemyDefeated are passed by the caller but unused.
    // locationDefeated: the location's boss has been beaten at least once.
    static void SetEnemyStats(EnemyCreature& enemy, int enemyPorbability, int maxProbability, int locationID,
                              int enemyIndex, int enemyDefeated, bool locationDefeated);

    // Locations 1 to 8.
    static void CalculateStatsForBasicGame(EnemyCreature& enemy, int locationID, int enemyIndex,
                                           bool locationDefeated);
};

}  // namespace game
