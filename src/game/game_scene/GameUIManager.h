#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/core/Enums.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class GameData;
class IShowHideable;
class ItemPanel;
class MainGamePanel;
class WinLooseHandler;

// The controller of one location visit in the Game scene: moves between the panels, applies
// every battle's outcome to the profile and saves it.
class GameUIManager : public engine::Component {
  public:
    static GameUIManager* Instance;

    GameUIManager();
    ~GameUIManager() override;

    MainGamePanel* mainGamePanel = nullptr;
    WinLooseHandler* winLooseHandler = nullptr;
    // The room, chest, title card and level-up panels; a visit without them goes from
    // battle to battle.
    IShowHideable* rewardPanel = nullptr;
    IShowHideable* dungeonPanel = nullptr;
    IShowHideable* locationPanel = nullptr;
    ItemPanel* itemPanel = nullptr;
    IShowHideable* lvlUpPanel = nullptr;
    engine::Image* creatureImage = nullptr;
    engine::Image* creatureImageAttack = nullptr;
    engine::Text* creatureImageAttackText = nullptr;
    std::unique_ptr<GameData> gameData;
    IShowHideable* curPanel = nullptr;
    bool lvlUp = false;
    bool locationUnlocked = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void GoToLocation();
    void ExitLocationPanel();
    void GoToNextLocation();
    void ShowBoard();
    // The board reports the end of a battle.
    void SomeoneWon(E_PlayerType someone, int longestChain, int numberOfAttacks, int damageTaken,
                    int baseScore);
    void WinLooseScreenContinue();
    void HideRewardPanel();
    void YouWonDungeon();
    void YouLost();
    // An advert closed.
    void HideAdFlag();

  private:
    void UnlockNextLocation(int locationID);
    void UnlockAnimation();
    void StartBattle();
    // Opens the chest panel for the rewards in the game data and counts the chest.
    void ShowRewardPanel(bool fromAd);
};

}  // namespace game
