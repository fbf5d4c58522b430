#pragma once
#include <string>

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
    // What was upgraded, said beside the "+1" as it appears: the label and the words for the
    // two items, set by the scene.
    engine::Text* itemKindText = nullptr;
    std::string weaponWord;
    std::string shieldWord;

    void Initialise(GameData& gameData) override;
    void Show() override;
    void Reset() override;

  protected:
    void FetchParts() override;

  private:
    engine::Sequence ShowBasicItemUpgradeAnim();
    std::string kindToShow_;
};

}  // namespace game
