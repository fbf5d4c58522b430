#pragma once
#include "engine/sequence/Sequence.h"
#include "game/rewards/RewardBase.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The reveal of one more level on the weapon or shield already carried: beams, the item
// growing in, and "+1".
class UpgradeController : public RewardBase {
  public:
    engine::Image* itemImage = nullptr;
    engine::Text* dmgBonusText = nullptr;
    engine::RectTransform* lightBeamsRT = nullptr;
    engine::RectTransform* itemRT = nullptr;
    engine::SequenceHandle anim = 0;

    void Initialise(GameData& gameData) override;
    void Show() override;
    void Reset() override;

  protected:
    void FetchParts() override;

  private:
    engine::Sequence ShowBasicItemUpgradeAnim();
};

}  // namespace game
