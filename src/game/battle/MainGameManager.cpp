#include "game/battle/MainGameManager.h"

#include "engine/core/GameObject.h"
#include "game/achievements/AchievementHandler.h"
#include "game/battle/ActionPanel.h"
#include "game/battle/ItemPanel.h"
#include "game/board/GameBoardManager.h"

namespace game {

MainGameManager* MainGameManager::Instance = nullptr;

namespace {

void lock_board(bool locked) {
    if (GameBoardManager::instance) GameBoardManager::instance->SetLocked(locked);
}

}  // namespace

void MainGameManager::Awake() {
    if (Instance && Instance != this) {
        gameObject()->Destroy();
        return;
    }
    Instance = this;
}

void MainGameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MainGameManager::ShowActionMenu(E_ActionType action) {
    HideCurPanel();
    actionPanel->SetAction(action);
    actionPanel->Show();
    curPanel = actionPanel;
    lock_board(true);
}

void MainGameManager::TakeAction(E_ActionType action) {
    if (auto* board = GameBoardManager::instance) {
        switch (action) {
            case E_ActionType::Heal:
                board->HealPlayer();
                break;
            case E_ActionType::AddTiles:
                board->SpawnTiles();
                break;
            case E_ActionType::ShuffleTiles:
                board->ShuffleTiles();
                break;
            case E_ActionType::Annihilation:
                board->AnnihilateTiles();
                break;
            case E_ActionType::None:
                break;
        }
    }
    if (AchievementHandler::ah) AchievementHandler::ah->CheckSpellAchievements();
}

void MainGameManager::ShowEquippedItem(E_Equipment item) {
    HideCurPanel();
    lock_board(true);
    itemPanel->ShowItem(item);
    curPanel = itemPanel;
}

void MainGameManager::HideEquippedITem() {
    itemPanel->Hide();
    curPanel = nullptr;
    lock_board(false);
}

void MainGameManager::HideCurPanel() {
    if (curPanel) curPanel->Hide();
}

}  // namespace game
