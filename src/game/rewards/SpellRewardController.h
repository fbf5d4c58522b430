#pragma once
#include "engine/sequence/Sequence.h"
#include "game/rewards/RewardBase.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// The reveal of a spell for the stock: beams and the spell's picture growing in with its name.
class SpellRewardController : public RewardBase {
  public:
    engine::RectTransform* rewardRT = nullptr;
    engine::Image* itemImage = nullptr;
    engine::Text* itemName = nullptr;
    const engine::Sprite* shuhuffleSprite = nullptr;
    const engine::Sprite* summonSprite = nullptr;
    const engine::Sprite* annihilateSprite = nullptr;
    const engine::Sprite* healSprite = nullptr;
    engine::RectTransform* lightBeamsRT = nullptr;
    engine::SequenceHandle anim = 0;

    // A reward that is no spell keeps the picture and name it has.
    void Initialise(GameData& gameData) override;
    void Show() override;
    void Reset() override;

  private:
    engine::Sequence ShowPotionAnim();
    void SetSpell(const engine::Sprite* sprite, const char* name);
};

}  // namespace game
