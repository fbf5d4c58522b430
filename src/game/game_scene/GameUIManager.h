#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/board/IBattleEndListener.h"
#include "game/core/Enums.h"
#include "game/rewards/IVisitSteps.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class DungeonPanel;
class GameData;
class IShowHideable;
class ItemPanel;
class LocationPanel;
class MainGamePanel;
class WinLooseHandler;

// The controller of one location visit in the Game scene: the title card, then room after room,
// each a chest or a battle, the result screen and the level-up after a battle, until a map
// leads back to the menu. Applies every battle's outcome to the profile and saves it. A panel
// missing from the scene is logged, never dereferenced.
class GameUIManager : public engine::Component, public IBattleEndListener, public IVisitSteps {
  public:
    static GameUIManager* Instance;

    GameUIManager();
    ~GameUIManager() override;

    MainGamePanel* mainGamePanel = nullptr;
    WinLooseHandler* winLooseHandler = nullptr;
    IShowHideable* rewardPanel = nullptr;
    DungeonPanel* dungeonPanel = nullptr;
    LocationPanel* locationPanel = nullptr;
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
    void GoToNextLocation() override;
    void ShowBoard();
    // The board reports the end of a battle.
    void SomeoneWon(E_PlayerType someone, int longestChain, int numberOfAttacks, int damageTaken,
                    int baseScore) override;
    void WinLooseScreenContinue();
    void HideRewardPanel() override;
    void YouWonDungeon() override;
    void YouLost();
    // An advert closed.
    void HideAdFlag();

  private:
    void UnlockNextLocation(int locationID);
    void UnlockAnimation();
    // Opens the chest panel for the rewards in the game data and counts the chest.
    void ShowRewardPanel(bool fromAd);
};

}  // namespace game
