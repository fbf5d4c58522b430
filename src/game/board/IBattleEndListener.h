#pragma once
#include "game/core/Enums.h"

namespace game {

// Hears from the board that a battle is over: the creature died, the player did, or the board ran
// out of playable tiles. The visit's controller, a floor above, listens; the scene hands it to the
// board.
class IBattleEndListener {
  public:
    virtual ~IBattleEndListener() = default;
    // `someone` won; the rest are the battle's tallies (`baseScore` 0 when the creature won).
    virtual void SomeoneWon(E_PlayerType someone, int longestChain, int numberOfAttacks, int damageTaken,
                            int baseScore) = 0;
};

}  // namespace game
