#pragma once
#include <cstdint>

namespace game {

// The experience outcome of one battle, shown by the win/lose screen. A lost battle hands the
// screen a default one (all zero).
struct GameResult {
    std::int32_t levelBefore = 0;
    std::int32_t levelNow = 0;
    std::int32_t xpRecievedBase = 0;
    std::int32_t xpRecievedBonus = 0;
    std::int32_t xpBefore = 0;
    std::int32_t xpNow = 0;
    std::int32_t xpToLevelUp = 0;
    bool playerWon = false;  // left false by ScoreCalculator; the controller decides

    friend bool operator==(const GameResult&, const GameResult&) = default;
};

}  // namespace game
