#pragma once
#include <string>

#include "engine/sequence/Sequence.h"
#include "game/rewards/RewardBase.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class BeamRotator;

// The reveal of a new weapon or shield: beams burst out, the item grows in with an elastic
// overshoot and its found message, then its name banner unrolls and its class emblem drops
// into place, and the beams keep turning until the chest is left. Preparing it reloads the
// visit's items, so the next battle and the next chest see the new one.
class NewItemController : public RewardBase {
  public:
    static constexpr float kBannerWidth = 326.0f;
    static constexpr float kBannerHeight = 166.0f;

    engine::Image* itemImage = nullptr;
    engine::Text* itemName = nullptr;
    engine::Text* foundText = nullptr;
    engine::RectTransform* lightBeamsRT = nullptr;
    engine::RectTransform* weaponNameFlagRT = nullptr;
    engine::RectTransform* itemClassRT = nullptr;
    engine::RectTransform* itemRT = nullptr;
    BeamRotator* beamRotator = nullptr;
    engine::CanvasGroup* itemClassCG = nullptr;
    std::string foundTextToShow;
    engine::SequenceHandle anim = 0;
    engine::Image* itemClassImage = nullptr;

    void Initialise(GameData& gameData) override;
    void Show() override;
    void Reset() override;

  protected:
    void FetchParts() override;

  private:
    engine::Sequence ShowNewItemAnim();
    void OnItemBannerImgUpdated(float value);
    void OnClassImgUpdated(float value);
    // Beams and item at nothing, no message, emblem clear, banner rolled up.
    void HideParts();
};

}  // namespace game
