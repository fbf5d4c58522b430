#include "scenes/game/GameSceneParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/battle/ActionPanel.h"
#include "game/battle/Enemy.h"
#include "game/battle/MainGameManager.h"
#include "game/battle/Player.h"
#include "game/board/ChainPreview.h"
#include "game/board/GameBoardManager.h"
#include "game/game_scene/BattleHints.h"
#include "game/game_scene/GameUIManager.h"
#include "game/rewards/LevelUpPanel.h"
#include "game/rewards/RewardPanel.h"
#include "scenes/SceneKit.h"
#include "scenes/game/ActionPanelLayout.h"
#include "scenes/game/BattleHintsLayout.h"
#include "scenes/game/BoardLayout.h"
#include "scenes/game/DungeonPanelLayout.h"
#include "scenes/game/ItemPanelLayout.h"
#include "scenes/game/LevelUpPanelLayout.h"
#include "scenes/game/LocationPanelLayout.h"
#include "scenes/game/ResultScreenLayout.h"
#include "scenes/game/RewardPanelLayout.h"

namespace scenes {

BattleScreen BuildBattleScreen(engine::Scene& scene) {
    BattleScreen s;
    BuildBackground(scene);
    s.board = BuildBoard(scene);
    s.overlay = MakeCanvas(scene, "OverlayCanvas", 10);
    s.battle = BuildBattlePanel(s.overlay);
    BuildSwipeStrip(s.overlay);
    s.hints = BuildBattleHints(s.overlay);
    // The panels over the board come after the strip, so that their guards lie above it.
    s.itemPanel = BuildItemPanel(s.overlay, s.battle);
    s.actionPanel = BuildActionPanel(s.overlay);
    return s;
}

VisitCards BuildVisitCards(engine::GameObject* overlay) {
    VisitCards c;
    c.result = BuildResultScreen(overlay);
    // The visit's cards cover the whole battle screen.
    c.room = BuildDungeonPanel(overlay);
    c.titleCard = BuildLocationPanel(overlay);
    // Over the result screen and the room card, which fade behind them; made before the
    // controller, so that the reveals have hidden their parts before the first chest can open.
    c.chest = BuildRewardPanel(overlay);
    c.levelUp = BuildLevelUpPanel(overlay);
    return c;
}

void WireBattleScreen(engine::Scene& scene, BattleScreen& s) {
    game::GameBoardManager* board = s.board.manager;
    board->player = s.battle.player;
    board->enemy = s.battle.enemy;
    s.battle.enemy->board = board;
    s.actionPanel->board = board;
    s.preview = scene.NewObject("ChainPreview", nullptr, false)->AddComponent<game::ChainPreview>();
    s.preview->board = board;
    s.preview->enemyBar = s.battle.enemy->health;
    s.preview->playerBar = s.battle.player->health;
    s.hints->board = board;

    s.menu = scene.NewObject("MainGameManager", nullptr, false)->AddComponent<game::MainGameManager>();
    s.menu->actionPanel = s.actionPanel;
    s.menu->itemPanel = s.itemPanel;
    s.menu->board = board;
}

game::GameUIManager* AddVisitController(engine::Scene& scene, const BattleScreen& s, const VisitCards& c) {
    auto* ui = scene.NewObject("GameUIManager", nullptr, false)->AddComponent<game::GameUIManager>();
    ui->mainGamePanel = s.battle.panel;
    ui->winLooseHandler = c.result;
    ui->itemPanel = s.itemPanel;
    ui->rewardPanel = c.chest;
    ui->dungeonPanel = c.room;
    ui->locationPanel = c.titleCard;
    ui->lvlUpPanel = c.levelUp;
    ui->creatureImage = s.battle.creatureImage;
    ui->creatureImageAttack = s.battle.attackIcon;
    ui->creatureImageAttackText = s.battle.attackText;
    // The board and the panels that end a step report to the visit.
    s.board.manager->battleEndListener = ui;
    c.chest->visit = ui;
    c.levelUp->visit = ui;
    return ui;
}

}  // namespace scenes
