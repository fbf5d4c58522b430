#pragma once
#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"
#include "game/core/DamageCalculator.h"

namespace game {

class GameBoardManager;
class HealthBarManager;

// While a chain is being dragged, the health bars show what letting go would do: the creature's
// the damage of a chain that strikes, the player's the creature's answer to a chain too short to
// strike (and the half blow a chain of three still costs). The numbers come from the rule the
// resolution deals them by. Letting go, a chain resolved on entering a tile that cannot extend it,
// and a menu that locks the board all take the preview away. Display only: it reads the board and
// changes nothing, and draws no random number (the creature's answer is an entry of its damage
// list, picked by the chain's length, so it is known exactly before the chain is let go).
class ChainPreview : public engine::Component {
  public:
    GameBoardManager* board = nullptr;  // the scene's board; GameBoardManager::instance when unset
    HealthBarManager* enemyBar = nullptr;
    HealthBarManager* playerBar = nullptr;

    void Start() override;
    void Update() override;

    // The blows the chain now being dragged would deal; no blow when none is being dragged.
    ChainHit Current() const;

  private:
    // Looks after every frame's presses and updates: a chain resolved by a release is gone by then.
    engine::Sequence Watch();
    void Refresh();
    engine::SequenceHandle watch_ = 0;
};

}  // namespace game
