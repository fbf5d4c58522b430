#pragma once
#include "game/core/GameResult.h"

namespace game {

// Turns a won battle into experience, bonus and levels.
class ScoreCalculator {
  public:
    ScoreCalculator() = delete;

    // Adds the battle's experience to the profile's xp and level (not saved) and returns the
    // before/after values. damageTaken is passed by the caller but unused.
    static GameResult CalculateScore(int longestChain, int damageTaken, int numberOfAttacks, int locationID,
                                     int baseScore);
    // Experience needed to leave `level`.
    static int NextLevelXP(int level);
    static int BonusScore(int longestChain, int numberOfAttacks, int locationID);
};

}  // namespace game
