#pragma once
#include <vector>

#include "game/core/ContentRecords.h"
#include "game/core/DungeonReward.h"
#include "game/core/Enums.h"
#include "game/core/Location.h"

namespace engine {
class Sprite;
}

namespace game {

// One visit of a location in the Game scene: the coming creature with its picture and board
// rules, the equipped weapon and shield, the room picture and the chest about to be shown.
// Needs DBHandler::Instance and PlayerPreferences::pp.
class GameData {
  public:
    EnemyCreature* enemy = nullptr;  // the loaded table's record; its stats are rewritten per battle
    const engine::Sprite* enemySprite = nullptr;
    const Item* weapon = nullptr;
    const engine::Sprite* weaponSprite = nullptr;
    const Item* shield = nullptr;
    const engine::Sprite* shieldSprite = nullptr;
    const engine::Sprite* shieldClass = nullptr;
    const engine::Sprite* weaponClass = nullptr;
    Location location;
    const engine::Sprite* locationSprite = nullptr;
    const engine::Sprite* dungeonLocationSprite = nullptr;
    std::vector<DungeonReward> rewards;
    std::vector<E_BoardModification> boardModifications;
    bool isRewardFromAd = false;

    GameData(bool newLocaition, Location location);

    void SetupData(bool newLocaition);
    // Chooses and rates the creature of the next battle.
    void GetNextEnemy();
    // Weapon and shield for the profile's current levels, with pictures and class icons.
    void LoadNewItems();
    // A random room picture map_01 .. map_16.
    void LoadNewdungeonLocation();
    std::vector<E_BoardModification> GetBoardModificaitons(int enemyIndex) const;
};

}  // namespace game
