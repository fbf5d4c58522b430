#include "game/battle/ScoreCalculator.h"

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

    int total = p.xp + baseScore + bonus;
    int level = p.level;
    // One win may carry the player over several thresholds.
    while (total >= NextLevelXP(level)) {
        total -= NextLevelXP(level);
        level += 1;
    }
    p.level = level;
    p.xp = total;
    gr.levelNow = level;
    gr.xpNow = total;
    return gr;
}

int ScoreCalculator::NextLevelXP(int level) {
    return 1000 * level * level;
}

int ScoreCalculator::BonusScore(int longestChain, int numberOfAttacks, int locationID) {
    const int e = numberOfAttacks <= 5 ? 100 * (6 - numberOfAttacks) * locationID : 0;
    return 2 * (20 * longestChain * locationID + e);
}

}  // namespace game
