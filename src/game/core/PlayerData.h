#pragma once
#include <array>
#include <cstdint>

#include "game/core/LocationData.h"

namespace game {

inline constexpr int kAchievementCount = 61;
inline constexpr int kLocationCount = 10;

// The save record: a plain copy of the profile's persistent fields, members in this order.
// The record's location member is spelled `locaitonData`; that spelling is in every save file.
struct PlayerData {
    std::int32_t level = 0;
    std::int32_t xp = 0;
    std::int32_t weaponLevel = 0;
    std::int32_t shieldLevel = 0;
    std::array<std::int32_t, 4> actions{};
    std::int32_t enemiesSlain = 0;
    std::int32_t enemiesEncountered = 0;
    bool prologShown = false;
    std::array<LocationData, kLocationCount> locaitonData{};
    bool soundMusic = false;
    bool soundFX = false;
    std::array<bool, kAchievementCount> achievements{};
    std::array<std::int32_t, 4> spellsCast{};
    std::int32_t numOfRewards = 0;

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

}  // namespace game
