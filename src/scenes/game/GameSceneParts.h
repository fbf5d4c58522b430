#pragma once
#include "game/board/BoardTemplates.h"
#include "scenes/game/BattlePanelLayout.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class ActionPanel;
class BattleHints;
class ChainPreview;
class DungeonPanel;
class GameUIManager;
class ItemPanel;
class LevelUpPanel;
class LocationPanel;
class MainGameManager;
class RewardPanel;
class WinLooseHandler;
}  // namespace game

namespace scenes {

// The battle screen of the Game scene: the board in the world and, on the overlay canvas, the
// battle panel, the swipe strip, the hints and the two panels over the board.
struct BattleScreen {
    game::BoardRig board;
    engine::GameObject* overlay = nullptr;
    BattlePanel battle;
    game::BattleHints* hints = nullptr;
    game::ItemPanel* itemPanel = nullptr;
    game::ActionPanel* actionPanel = nullptr;
    // Made by WireBattleScreen.
    game::ChainPreview* preview = nullptr;
    game::MainGameManager* menu = nullptr;
};

// The cards a visit moves between, over the battle screen.
struct VisitCards {
    game::WinLooseHandler* result = nullptr;
    game::DungeonPanel* room = nullptr;
    game::LocationPanel* titleCard = nullptr;
    game::RewardPanel* chest = nullptr;
    game::LevelUpPanel* levelUp = nullptr;
};

// The background, the board and the overlay canvas with the battle screen's panels. Nothing is
// wired to anything else yet.
BattleScreen BuildBattleScreen(engine::Scene& scene);

// The result screen, the room card, the title card, the chest panel and the level-up panel on the
// overlay, in the order they cover each other.
VisitCards BuildVisitCards(engine::GameObject* overlay);

// The battle screen's parts find each other: the board its two combatants, the chain preview its
// board and bars, the hints their board, and the coordinator of the two panels over the board.
void WireBattleScreen(engine::Scene& scene, BattleScreen& screen);

// The visit's controller, with every panel it moves between.
game::GameUIManager* AddVisitController(engine::Scene& scene, const BattleScreen& screen,
                                        const VisitCards& cards);

}  // namespace scenes
