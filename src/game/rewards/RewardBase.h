#pragma once
#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Ease.h"

namespace engine {
class RectTransform;
class Tween;
}  // namespace engine

namespace game {

class GameData;

// One way of revealing the reward of an opened chest: prepared with Initialise, played with
// Show, stopped and hidden again with Reset. Every tween of a reveal belongs to the
// presentation's own object, so Reset stops them all at once.
class RewardBase : public engine::Component {
  public:
    virtual void Initialise(GameData& gameData) = 0;
    virtual void Show() = 0;
    virtual void Reset() = 0;

    // Hidden from the start until the chest opens.
    void Start() override;

  protected:
    // Parts the presentation finds on its own objects before it first hides them.
    virtual void FetchParts() {}

    // A value from `from` to `to` over `seconds`, owned by this presentation.
    engine::Tween& Animate(float from, float to, float seconds, engine::Ease ease);
    // The light beams at 1.6 times the value, on all three axes.
    static void OnShowRaysUpdated(engine::RectTransform* beams, float value);
    // The reward's picture at the value, on all three axes.
    static void OnRewardImgUpdated(engine::RectTransform* picture, float value);
    static void SetScale(engine::RectTransform* rt, float value);
    // Stops every tween of the presentation and its running reveal.
    void StopReveal(engine::SequenceHandle& anim);
};

}  // namespace game
