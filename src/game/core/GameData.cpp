/*
 * Prepares what a location visit shows and fights with, by joining the location's content record,
 * its saved progress and the profile's equipment levels. The constructor runs SetupData, which
 * picks the creature first, then the equipment, then one background picture. GetNextEnemy gets its
 * pick from Location::GetMonster and passes the creature's weight and win counts to
 * EnemyStatsCalculator. Records and pictures are held as plain pointers obtained from DBHandler.
 */
#include "game/core/GameData.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/DBHandler.h"
#include "game/core/EnemyStatsCalculator.h"
#include "game/core/PlayerPreferences.h"

namespace game {

namespace {
// Pads to two digits for picture names: 7 gives "07", 16 stays "16". The buffer has room for the
// longest int.
std::string two_digits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}
}  // namespace

GameData::GameData(bool newLocaition, Location loc) : location(loc) {
    boardModifications = {};
    SetupData(newLocaition);
    isRewardFromAd = false;
}

void GameData::SetupData(bool newLocaition) {
    GetNextEnemy();
    LoadNewItems();
    if (newLocaition)
        locationSprite = DBHandler::Instance->GetSprite(
            E_ResourceType::location, "location_" + two_digits(location.locationInfo->locationID));
    else
        LoadNewdungeonLocation();
}

void GameData::GetNextEnemy() {
    const LocationInfo& info = *location.locationInfo;
    const LocationData& data = *location.locationData;
    const std::vector<int> defeated(data.enemyDefeated.begin(), data.enemyDefeated.end());
    const int index = Location::GetMonster(info.possibleMonsters, info.possibleMonsterProbabilities,
                                           data.maxEnemyDefeatedIndex, defeated);

    const auto& monsters = info.possibleMonsters;
    // GetMonster returns a creature number less one, so adding 1 gives back the number listed in
    // possibleMonsters. The position found there also indexes the weights and win counts.
    const auto found = std::find(monsters.begin(), monsters.end(), index + 1);
    const int position = static_cast<int>(found - monsters.begin());
    const auto& weights = info.possibleMonsterProbabilities;
    const int enemyProbability = weights[static_cast<std::size_t>(position)];
    const int maxProbability = *std::max_element(weights.begin(), weights.end());

    enemy = DBHandler::Instance->GetEnemyCreature(index);
    // Returning here leaves enemySprite and boardModifications as they were, and no stats are set.
    if (enemy == nullptr) {
        engine::Log::Error("No creature at table index " + std::to_string(index) + " for location " +
                           std::to_string(info.locationID));
        return;
    }
    enemySprite = DBHandler::Instance->GetSprite(E_ResourceType::enemy, enemy->creatureImageID);
    boardModifications = GetBoardModificaitons(position);
    EnemyStatsCalculator::SetEnemyStats(*enemy, enemyProbability, maxProbability, info.locationID, position,
                                        data.enemyDefeated[static_cast<std::size_t>(position)],
                                        data.enemyDefeated[kBossPosition] > 0);
}

void GameData::LoadNewItems() {
    const PlayerPreferences& p = *PlayerPreferences::pp;
    const DBHandler& db = *DBHandler::Instance;
    weapon = db.GetItem(E_Equipment::Sword, p.weaponLevel);
    // Without a record for this level the two weapon pictures keep their previous values; the
    // shield below follows the same rule.
    if (weapon != nullptr) {
        weaponSprite = db.GetSprite(E_ResourceType::weapon, weapon->itemImage);
        weaponClass = db.GetSprite(E_ResourceType::itemClass, weapon->itemClass);
    }
    shield = db.GetItem(E_Equipment::Shield, p.shieldLevel);
    if (shield != nullptr) {
        shieldSprite = db.GetSprite(E_ResourceType::shield, shield->itemImage);
        shieldClass = db.GetSprite(E_ResourceType::itemClass, shield->itemClass);
    }
}

void GameData::LoadNewdungeonLocation() {
    // The upper bound is exclusive, so 17 makes 16 the last room; a draw of 7 asks for "map_07".
    const int r = engine::Random::Range(1, 17);
    dungeonLocationSprite =
        DBHandler::Instance->GetSprite(E_ResourceType::dungeonLocation, "map_" + two_digits(r));
}

std::vector<E_BoardModification> GameData::GetBoardModificaitons(int /*enemyIndex*/) const {
    // The rule depends on the location alone, so every creature met there gets the same board.
    const int id = location.locationInfo->locationID;
    if (id == 10) return {E_BoardModification::BlockingTiles};
    if (id == 9) return {E_BoardModification::UniversalTiles};
    return {};
}

}  // namespace game
