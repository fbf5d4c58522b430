#include "scenes/game/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/battle/ActionPanel.h"
#include "game/battle/Enemy.h"
#include "game/battle/MainGameManager.h"
#include "game/battle/Player.h"
#include "game/board/ChainPreview.h"
#include "game/board/GameBoardManager.h"
#include "game/core/ContentTables.h"
#include "game/core/DBHandler.h"
#include "game/game_scene/BattleHints.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/VisitBackKey.h"
#include "game/rewards/LevelUpPanel.h"
#include "game/rewards/RewardPanel.h"
#include "game/services/AdHandler.h"
#include "scenes/SceneKit.h"
#include "scenes/ServiceObjects.h"
#include "scenes/game/ActionPanelLayout.h"
#include "scenes/game/BattleHintsLayout.h"
#include "scenes/game/BattlePanelLayout.h"
#include "scenes/game/BoardLayout.h"
#include "scenes/game/DungeonPanelLayout.h"
#include "scenes/game/ItemPanelLayout.h"
#include "scenes/game/LevelUpPanelLayout.h"
#include "scenes/game/LocationPanelLayout.h"
#include "scenes/game/ResultScreenLayout.h"
#include "scenes/game/RewardPanelLayout.h"

namespace scenes {

namespace {

using engine::GameObject;

// The scene's own lookups and camera beside the long-lived services.
void AddSceneServices(engine::Scene& scene, const Services& services) {
    AddServices(scene, services);
    // The surviving advert service takes this scene's offer off the result screen on close.
    if (game::AdHandler::ah)
        game::AdHandler::ah->hideAdFlag = [] {
            if (game::GameUIManager::Instance) game::GameUIManager::Instance->HideAdFlag();
        };
    game::DBHandler* db = scene.NewObject("DBHandler", nullptr, false)->AddComponent<game::DBHandler>();
    game::ContentTables::Get().AssignTo(*db);
    scene.NewObject("Main Camera", nullptr, false)->AddComponent<engine::Camera>();
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const Services& services) {
    AddSceneServices(scene, services);
    BuildBackground(scene);
    game::BoardRig rig = BuildBoard(scene);

    GameObject* overlay = MakeCanvas(scene, "OverlayCanvas", 10);
    BattlePanel battle = BuildBattlePanel(overlay);
    BuildSwipeStrip(overlay);
    game::BattleHints* hints = BuildBattleHints(overlay);
    // The panels over the board come after the strip, so that their guards lie above it.
    game::ItemPanel* itemPanel = BuildItemPanel(overlay, battle);
    game::ActionPanel* actionPanel = BuildActionPanel(overlay);
    game::WinLooseHandler* result = BuildResultScreen(overlay);
    // The visit's cards cover the whole battle screen.
    game::DungeonPanel* room = BuildDungeonPanel(overlay);
    game::LocationPanel* titleCard = BuildLocationPanel(overlay);
    // Over the result screen and the room card, which fade behind them; made before the
    // controller, so that the reveals have hidden their parts before the first chest can open.
    game::RewardPanel* chest = BuildRewardPanel(overlay);
    game::LevelUpPanel* levelUp = BuildLevelUpPanel(overlay);

    rig.manager->player = battle.player;
    rig.manager->enemy = battle.enemy;
    battle.enemy->board = rig.manager;
    actionPanel->board = rig.manager;
    auto* preview = scene.NewObject("ChainPreview", nullptr, false)->AddComponent<game::ChainPreview>();
    preview->board = rig.manager;
    preview->enemyBar = battle.enemy->health;
    preview->playerBar = battle.player->health;
    hints->board = rig.manager;

    auto* menu = scene.NewObject("MainGameManager", nullptr, false)->AddComponent<game::MainGameManager>();
    menu->actionPanel = actionPanel;
    menu->itemPanel = itemPanel;
    menu->board = rig.manager;

    auto* ui = scene.NewObject("GameUIManager", nullptr, false)->AddComponent<game::GameUIManager>();
    ui->mainGamePanel = battle.panel;
    ui->winLooseHandler = result;
    ui->itemPanel = itemPanel;
    ui->rewardPanel = chest;
    ui->dungeonPanel = room;
    ui->locationPanel = titleCard;
    ui->lvlUpPanel = levelUp;
    ui->creatureImage = battle.creatureImage;
    ui->creatureImageAttack = battle.attackIcon;
    ui->creatureImageAttackText = battle.attackText;
    // The board and the panels that end a step report to the visit.
    rig.manager->battleEndListener = ui;
    chest->visit = ui;
    levelUp->visit = ui;
    scene.NewObject("VisitBackKey", nullptr, false)->AddComponent<game::VisitBackKey>();
}

}  // namespace scenes
