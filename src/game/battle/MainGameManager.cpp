/*
 * Puts the battle's panels and the board under one controller. Both opening calls hide the panel
 * held in curPanel, bring up their own, store it there and lock the board, so a newly opened panel
 * takes the place of the previous one. Closing the item panel clears curPanel and unlocks the
 * board. A confirmed spell is passed to the board, followed by the achievement check.
 */
#include "game/battle/MainGameManager.h"

#include "engine/core/GameObject.h"
#include "game/achievements/AchievementHandler.h"
#include "game/battle/ActionPanel.h"
#include "game/battle/IBattleBoard.h"
#include "game/battle/ItemPanel.h"

namespace game {

MainGameManager* MainGameManager::Instance = nullptr;

void MainGameManager::Awake() {
    // A duplicate destroys its own object and leaves the first instance registered; the comparison
    // in OnDestroy then keeps the duplicate from clearing the pointer.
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
    LockBoard(true);
}

void MainGameManager::TakeAction(E_ActionType action) {
    // With no board the spell is skipped, but the achievement check still runs.
    if (board) {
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
    LockBoard(true);
    itemPanel->ShowItem(item);
    curPanel = itemPanel;
}

void MainGameManager::HideEquippedITem() {
    itemPanel->Hide();
    curPanel = nullptr;
    LockBoard(false);
}

void MainGameManager::LockBoard(bool locked) {
    if (board) board->SetLocked(locked);
}

void MainGameManager::HideCurPanel() {
    if (curPanel) curPanel->Hide();
}

}  // namespace game
