#pragma once
#include "engine/core/Component.h"
#include "game/core/Enums.h"

namespace game {

class ActionPanel;
class IBattleBoard;
class ItemPanel;
class IShowHideable;

// Opens and closes the spell confirmation and the equipped-item panel during a battle,
// locking the board while either is open, and carries out a confirmed spell.
class MainGameManager : public engine::Component {
  public:
    static MainGameManager* Instance;

    ActionPanel* actionPanel = nullptr;
    ItemPanel* itemPanel = nullptr;
    IShowHideable* curPanel = nullptr;  // the panel opened last, or none
    IBattleBoard* board = nullptr;      // set by the scene: the board locked and cast on

    void Awake() override;
    void OnDestroy() override;

    // Bound to the spell buttons.
    void ShowActionMenu(E_ActionType action);
    void TakeAction(E_ActionType action);
    // Bound to the two equipment icons.
    void ShowEquippedItem(E_Equipment item);
    // Bound to the item panel's close button.
    void HideEquippedITem();

  private:
    void HideCurPanel();
    void LockBoard(bool locked);
};

}  // namespace game
