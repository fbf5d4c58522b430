#pragma once
#include <vector>

#include "game/core/ContentRecords.h"
#include "game/core/LocationData.h"

namespace game {

// A location's content record paired with its saved progress: `locationData` points at the
// very record in the profile, so changes through a Location are changes to the profile.
// The static operations are the rules of the world.
class Location {
  public:
    LocationInfo* locationInfo = nullptr;  // the loaded content table's record
    LocationData* locationData = nullptr;  // the profile's record

    static void SetLocation(const Location& loc, int locationIndex);
    static bool IsLocationVisible(int locID);
    static bool IsLocationUnlocked(int locID);
    static bool IsLocationDefeated(int enemyDefeated);
    static int GetMonster(const std::vector<int>& possibleMonsters,
                          const std::vector<int>& possibleMonstersProbabilities, int maxEnemyDefeated,
                          const std::vector<int>& enemiesDefeatedList);
};

}  // namespace game
