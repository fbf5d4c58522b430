#pragma once
// A bare battle screen for tests: the profile and the Game scene's own battle screen (board,
// combatants, battle panel, the two panels over the board and their coordinator), built and
// wired by the scene's own builders, with no visit around it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ActionPanel.h"
#include "game/battle/BloodSplatterEnemy.h"
#include "game/battle/BloodSplatterSmall.h"
#include "game/battle/Enemy.h"
#include "game/battle/HealthBarManager.h"
#include "game/battle/ItemPanel.h"
#include "game/battle/MainGameManager.h"
#include "game/battle/Player.h"
#include "game/board/GameBoardManager.h"
#include "game/core/PlayerPreferences.h"
#include "game/game_scene/MainGamePanel.h"
#include "scenes/game/GameSceneParts.h"

namespace battletest {

using engine::GameObject;

// For a test's own panels beside the scene's.
inline GameObject* UI(GameObject* parent, const std::string& name) {
    return GameObject::CreateUI(name, parent);
}
inline engine::Image* ImageOn(GameObject* parent, const std::string& name) {
    return UI(parent, name)->AddComponent<engine::Image>();
}
inline engine::Text* TextOn(GameObject* parent, const std::string& name) {
    return UI(parent, name)->AddComponent<engine::Text>();
}

// The Text on the object of `rt`.
inline engine::Text* TextOf(engine::RectTransform* rt) {
    return rt->gameObject()->GetComponent<engine::Text>();
}

struct BattleRig {
    game::PlayerPreferences* pp = nullptr;
    scenes::BattleScreen screen;
    GameObject* canvas = nullptr;  // the overlay canvas the panels are on
    game::Player* player = nullptr;
    game::Enemy* enemy = nullptr;
    game::BloodSplatterSmall* drop = nullptr;
    game::BloodSplatterEnemy* splatter = nullptr;
    game::MainGamePanel* panel = nullptr;
    game::ActionPanel* actionPanel = nullptr;
    game::ItemPanel* itemPanel = nullptr;
    game::MainGameManager* menu = nullptr;
    game::GameBoardManager* board = nullptr;
    engine::Text* damageLabel = nullptr;
    engine::Text* playerDamageLabel = nullptr;
    engine::Text* creatureName = nullptr;
    engine::Text* attackText = nullptr;
    engine::Image* attackIcon = nullptr;

    explicit BattleRig(engine::Scene& scene)
        : pp(scene.NewObject("PlayerPreferences", nullptr, false)->AddComponent<game::PlayerPreferences>()),
          screen(scenes::BuildBattleScreen(scene)) {
        scenes::WireBattleScreen(scene, screen);
        canvas = screen.overlay;
        player = screen.battle.player;
        enemy = screen.battle.enemy;
        drop = player->bloodSplatter;
        splatter = enemy->gameObject()->GetComponent<game::BloodSplatterEnemy>();
        panel = screen.battle.panel;
        actionPanel = screen.actionPanel;
        itemPanel = screen.itemPanel;
        menu = screen.menu;
        board = screen.board.manager;
        damageLabel = TextOf(enemy->dmgTextRT);
        playerDamageLabel = TextOf(player->dmgTextRT);
        creatureName = panel->creatureName;
        attackText = screen.battle.attackText;
        attackIcon = screen.battle.attackIcon;
    }
};

inline bool IsShown(const engine::CanvasGroup* cg) {
    return cg->alpha == 1 && cg->interactable && cg->blocksRaycasts;
}
inline bool IsHidden(const engine::CanvasGroup* cg) {
    return cg->alpha == 0 && !cg->interactable && !cg->blocksRaycasts;
}

}  // namespace battletest
