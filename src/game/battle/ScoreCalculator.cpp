#include "game/battle/ScoreCalculator.h"

#include <algorithm>
#include <limits>

#include "game/core/PlayerPreferences.h"

namespace game {

GameResult ScoreCalculator::CalculateScore(int longestChain, int /*damageTaken*/, int numberOfAttacks,
                                           int locationID, int baseScore) {
    PlayerPreferences& p = *PlayerPreferences::pp;
    GameResult gr;
    gr.levelBefore = p.level;
    gr.xpBefore = p.xp;
    gr.xpRecievedBase = baseScore;
    gr.xpToLevelUp = NextLevelXP(p.level);

    const int bonus = BonusScore(longestChain, numberOfAttacks, locationID);
    gr.xpRecievedBonus = bonus;

    // Counted wide: an edited save may hold values near the integer limits.
    long long total = static_cast<long long>(p.xp) + baseScore + bonus;
    int level = p.level;
    // One win may carry the player over several thresholds.
    while (total >= NextLevelXP(level) && level < std::numeric_limits<int>::max()) {
        total -= NextLevelXP(level);
        level += 1;
    }
    p.level = level;
    p.xp = static_cast<int>(
        std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    gr.levelNow = level;
    gr.xpNow = p.xp;
    return gr;
}

int ScoreCalculator::NextLevelXP(int level) {
    // Past level 1465 the figure no longer fits; it stays at the largest one instead of wrapping.
    if (level > 1465 || level < -1465) return std::numeric_limits<int>::max();
    return 1000 * level * level;
}

int ScoreCalculator::BonusScore(int longestChain, int numberOfAttacks, int locationID) {
    const int e = numberOfAttacks <= 5 ? 100 * (6 - numberOfAttacks) * locationID : 0;
    return 2 * (20 * longestChain * locationID + e);
}

}  // namespace game
