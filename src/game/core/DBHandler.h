#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/core/ContentRecords.h"
#include "game/core/Enums.h"

namespace engine {
class Sprite;
}

namespace game {

// The lookup service of the current scene: holds the three content tables and loads sprites
// by folder and name. One per scene; a second one destroys its own object.
class DBHandler : public engine::Component {
  public:
    static DBHandler* Instance;

    // The tables, assigned with the scene (shared by every scene's handler, see ContentTables).
    ItemDatabase* itemDB = nullptr;
    EnemyCreatureDatabase* enemyDB = nullptr;
    LocationDatabase* locationDB = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // First item in list order whose range holds `level`; weapons for Sword, shields otherwise.
    const Item* GetItem(E_Equipment itemType, int level) const;
    EnemyCreature* GetEnemyCreature(int index) const;
    LocationInfo* GetLocation(int index) const;
    DungeonLocation* GetDungeonLocation(int index) const;

    static std::string GetAssetLocation(E_ResourceType imageToLoad);
    static std::string GetNameToLoad(E_ResourceType imageToLoad, int index);
    const engine::Sprite* GetSprite(E_ResourceType imageToLoad, const std::string& assetName) const;
    const engine::Sprite* GetSprite(E_ResourceType imageToLoad, E_ItemClass itemClass) const;
    const engine::Sprite* GetSprite(E_ResourceType imageToLoad, int index) const;
    const engine::Sprite* GetQuestImage(const std::string& image) const;
};

}  // namespace game
