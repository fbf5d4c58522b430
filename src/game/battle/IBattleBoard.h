#pragma once
#include <cstdint>
#include <vector>

namespace game {

// The board as the battle's own pieces command it: the spell menu and the item panel lock it while
// they are open and the confirmed spell acts on it; the creature hands it the damage list its
// answers are read from. The board stands a floor above the battle and fills this in; the scene
// hands it to each piece.
class IBattleBoard {
  public:
    virtual ~IBattleBoard() = default;

    // Locking also drops a press in progress.
    virtual void SetLocked(bool locked) = 0;
    virtual void SetDamageList(std::vector<std::int32_t> list) = 0;

    // The four spells; each releases the board when it is done.
    virtual void HealPlayer() = 0;
    virtual void SpawnTiles() = 0;
    virtual void ShuffleTiles() = 0;
    virtual void AnnihilateTiles() = 0;
};

}  // namespace game
