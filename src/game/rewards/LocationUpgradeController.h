#pragma once
#include "engine/sequence/Sequence.h"
#include "game/rewards/RewardBase.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The reveal of the map that ends a visit: beams and the map growing in, titled "New Location"
// after the location's first boss defeat and "Location Cleared" after any later one.
class LocationUpgradeController : public RewardBase {
  public:
    engine::RectTransform* rewardRT = nullptr;
    engine::Text* itemName = nullptr;
    engine::RectTransform* lightBeamsRT = nullptr;
    engine::SequenceHandle anim = 0;

    void Initialise(GameData& gameData) override;
    void Show() override;
    void Reset() override;

  private:
    engine::Sequence ShowLocationAnim();
};

}  // namespace game
