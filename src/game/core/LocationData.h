#pragma once
#include <array>
#include <cstdint>

namespace game {

// A location's creatures stand at positions 0 to 9; the last one is its boss.
inline constexpr int kBossPosition = 9;

// Saved progress of one location.
struct LocationData {
    bool storyPlayed = false;
    bool locationUnlocked = false;
    std::int32_t maxEnemyDefeatedIndex = 0;        // highest creature position + 1 beaten this run (0..10)
    std::array<std::int32_t, 10> enemyDefeated{};  // wins per creature position

    friend bool operator==(const LocationData&, const LocationData&) = default;
};

}  // namespace game
