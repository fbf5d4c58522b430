/*
 * Answers two kinds of question for a scene: which content record fits a level or table index, and
 * which sprite belongs to a kind plus a name, number or item class. Awake claims the static
 * Instance and OnDestroy gives it up, so callers going through Instance depend on a living
 * handler. Record lookups return pointers into the assigned tables, or null when the table is
 * unset or nothing matches. The GetSprite overloads all end in the string one, which joins folder
 * and name.
 */
#include "game/core/DBHandler.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/render/Resources.h"

namespace game {

DBHandler* DBHandler::Instance = nullptr;

void DBHandler::Awake() {
    if (Instance == nullptr) {
        Instance = this;
        return;
    }
    // The scene already has its lookup service; this copy goes.
    if (Instance != this) gameObject()->Destroy();
}

void DBHandler::OnDestroy() {
    // A surplus handler is destroyed too; without this check its end would clear the pointer to
    // the handler still in service.
    if (Instance == this) Instance = nullptr;
}

const Item* DBHandler::GetItem(E_Equipment itemType, int level) const {
    if (itemDB == nullptr) return nullptr;
    const std::vector<Item>& table = itemType == E_Equipment::Sword ? itemDB->_weapons : itemDB->_shields;
    // Both ends of a range count: with items for levels 1-3 and 4-6, level 3 gives the first and
    // level 4 the second. A level in no range gives null.
    for (const Item& item : table)
        if (item.minLevel <= level && level <= item.maxLevel) return &item;
    return nullptr;
}

EnemyCreature* DBHandler::GetEnemyCreature(int index) const {
    if (enemyDB == nullptr || index < 0 || index >= static_cast<int>(enemyDB->_enemies.size()))
        return nullptr;
    return &enemyDB->_enemies[static_cast<std::size_t>(index)];
}

LocationInfo* DBHandler::GetLocation(int index) const {
    if (locationDB == nullptr || index < 0 || index >= static_cast<int>(locationDB->_locations.size()))
        return nullptr;
    return &locationDB->_locations[static_cast<std::size_t>(index)];
}

DungeonLocation* DBHandler::GetDungeonLocation(int index) const {
    if (locationDB == nullptr || index < 0 || index >= static_cast<int>(locationDB->_dungeonLocations.size()))
        return nullptr;
    return &locationDB->_dungeonLocations[static_cast<std::size_t>(index)];
}

std::string DBHandler::GetAssetLocation(E_ResourceType imageToLoad) {
    switch (imageToLoad) {
        case E_ResourceType::enemy:
            return "Creatures/";
        case E_ResourceType::location:
            return "Locations/";
        case E_ResourceType::locationIcon:
            return "LocationIcons/";
        case E_ResourceType::dungeonLocation:
            return "DungeonLocations/";
        case E_ResourceType::shield:
        case E_ResourceType::weapon:
            return "Items/";
        case E_ResourceType::itemClass:
            return "ClassIcons/";
        case E_ResourceType::quest:
            return "Quests/";
    }
    return "";
}

std::string DBHandler::GetNameToLoad(E_ResourceType imageToLoad, int index) {
    std::string nn = std::to_string(index);
    // Pads to two digits: 7 becomes "07", while 12 and 123 stay as they are. The size check also
    // keeps the unsigned subtraction from wrapping.
    if (nn.size() < 2) nn.insert(0, 2 - nn.size(), '0');
    switch (imageToLoad) {
        case E_ResourceType::location:
            return "location_" + nn;
        case E_ResourceType::locationIcon:
            return "Location_dot_" + nn;
        case E_ResourceType::dungeonLocation:
            return "map_" + nn;
        default:
            return nn;
    }
}

const engine::Sprite* DBHandler::GetSprite(E_ResourceType imageToLoad, const std::string& assetName) const {
    return engine::Resources::LoadSprite(GetAssetLocation(imageToLoad) + assetName);
}

const engine::Sprite* DBHandler::GetSprite(E_ResourceType imageToLoad, E_ItemClass itemClass) const {
    std::string name = ItemClassName(itemClass);
    // The cast to unsigned char is needed because tolower is undefined for negative char values;
    // Claw ends up as "sym_claw".
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return GetSprite(imageToLoad, "sym_" + name);
}

const engine::Sprite* DBHandler::GetSprite(E_ResourceType imageToLoad, int index) const {
    return GetSprite(imageToLoad, GetNameToLoad(imageToLoad, index));
}

const engine::Sprite* DBHandler::GetQuestImage(const std::string& image) const {
    return GetSprite(E_ResourceType::quest, image);
}

}  // namespace game
