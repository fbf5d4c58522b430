#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "game/core/Enums.h"
#include "game/core/IShowHideable.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class IVisitSteps;
class RewardBase;

// The treasure chest of a room or of an advert: a closed chest that shakes now and then; the
// first tap opens it with the reward's sound and reveal, the second leaves for the next room
// (or, with a map, for the menu). The reward is in the profile before the chest is shown. Its
// tweens run on its first child object.
class RewardPanel : public engine::Component, public IShowHideable {
  public:
    static constexpr engine::Vec2 kAdBannerStart{0, 400};
    static constexpr float kAdBannerDrop = 500.0f;
    static constexpr float kShakeRange = 5.0f;
    static constexpr float kShakeLowest = -1.25f;
    static constexpr float kBurstSeconds = 0.6f;
    static constexpr float kRestSeconds = 0.8f;
    // The open chest leads on no sooner than this after it opened, and not before its reveal has
    // come to rest; a reveal that never rests holds it this long at most.
    static constexpr float kLeaveGuardSeconds = 0.4f;
    static constexpr float kRevealLimitSeconds = 4.0f;

    RewardPanel() = default;
    // The chest picture is made clear when the panel is created.
    explicit RewardPanel(engine::Image* treasureChest) : treasureChest(treasureChest) {}

    engine::Image* treasureChest = nullptr;
    const engine::Sprite* closedChest = nullptr;
    const engine::Sprite* openChest = nullptr;
    RewardBase* itemUpgradeReward = nullptr;
    RewardBase* spellReward = nullptr;
    RewardBase* newItemReward = nullptr;
    RewardBase* mapReward = nullptr;
    engine::RectTransform* adRewardImage = nullptr;
    engine::CanvasGroup* cg = nullptr;
    E_Equipment reward = E_Equipment::None;
    bool chestOpen = false;
    engine::SequenceHandle chestShake = 0;
    E_SoundType rewardSound = E_SoundType::RewardSpell;
    RewardBase* rewardToShow = nullptr;
    bool isRewardFromAd = false;
    // Optional: a line telling the player what a tap does now.
    engine::Text* tapHint = nullptr;
    // Set by the scene: the visit, asked for its next step when the chest is left.
    IVisitSteps* visit = nullptr;

    void Awake() override;

    void Initialise(GameData& gameData) override;
    void Show() override;
    void Hide() override;

    // Bound to the panel's tap control: the first tap opens the chest, the second leaves once the
    // reveal has come to rest (a tap before that is ignored, so a double tap cannot skip the reward).
    void OpenChest();
    // Whether a tap on the open chest leads on now.
    bool canLeave() const { return canLeave_; }
    void ShowNextReward();
    void ShowAdBanner();
    void OnAdBannerShow(float value);

  private:
    void SetupReward(GameData& gameData);
    engine::Sequence TreasureChestShake();
    engine::Sequence SettleReveal();
    bool Revealing();
    engine::GameObject* tweenOwner();
    void SetHint(const char* text);
    // The chest's rotation before the shaking began.
    float restingAngle_ = 0;
    bool canLeave_ = false;
    engine::SequenceHandle settle_ = 0;
};

}  // namespace game
