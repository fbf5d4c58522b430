#pragma once
// The records of the content tables (items, creatures, locations, dungeon rooms).
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/Enums.h"

namespace game {

// A weapon or a shield.
struct Item {
    std::string itemName;
    std::string itemDescription;
    std::string itemImage;  // sprite name in "Items/"
    std::string itemFoundMessage;
    std::int32_t minLevel = 0;
    std::int32_t maxLevel = 0;  // inclusive
    E_ItemClass itemClass = E_ItemClass::Leaf;
};

struct ItemDatabase {
    std::vector<Item> _weapons;
    std::vector<Item> _shields;
    std::vector<Item> _misc;
};

// A creature. `health` and `dmg` are overwritten each time it is chosen for a battle.
struct EnemyCreature {
    std::string creatureName;
    std::string creatureImageID;  // its number in decimal; entry number - 1 of the table
    std::int32_t health = 0;
    std::vector<std::int32_t> dmg;
};

struct EnemyCreatureDatabase {
    std::vector<EnemyCreature> _enemies;
};

struct LocationInfo {
    std::int32_t locationID = 0;  // index + 1
    std::string locationName;
    std::string locationDescription;
    std::string locationLore;
    std::vector<std::int32_t> possibleMonsters;  // creature numbers, position 9 the boss
    std::vector<std::int32_t> possibleMonsterProbabilities;
    std::vector<E_Equipment> possibleRewards;
    std::int32_t weaponLevel = 0;  // informational
    std::int32_t shieldLevel = 0;  // informational
};

struct DungeonLocation {
    std::int32_t locationID = 0;
    std::string locationName;
    std::string locationDescription;
};

struct LocationDatabase {
    std::vector<LocationInfo> _locations;
    std::vector<DungeonLocation> _dungeonLocations;
};

}  // namespace game
