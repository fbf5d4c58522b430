#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "game/core/Enums.h"
#include "game/core/IShowHideable.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class BloodSplatter;
struct GameResult;

// The result screen after every battle: nine lines on who won, the score and bonus, the
// experience bar, a blood strip, and now and then an advert offer on a flag that flies in.
// Its tweens run on its first child object.
class WinLooseHandler : public engine::Component, public IShowHideable {
  public:
    static constexpr float progressMaxLen = 680.0f;
    static constexpr float kBarHeight = 30.0f;

    BloodSplatter* bloodSplatterBig = nullptr;
    const engine::Sprite* winBloodSplatter = nullptr;
    const engine::Sprite* looseBloodSplatter = nullptr;
    engine::RectTransform* adFlag = nullptr;
    engine::GameObject* progressBar = nullptr;
    engine::RectTransform* progressBarRT = nullptr;
    engine::Text* adFlagText = nullptr;   // noun
    engine::Text* adFlagText2 = nullptr;  // verb
    engine::Text* adFlagText3 = nullptr;  // article
    engine::Text* text1 = nullptr;
    engine::Text* text2 = nullptr;
    engine::Text* text3 = nullptr;
    engine::Text* text4 = nullptr;
    engine::Text* text5 = nullptr;
    engine::Text* text6 = nullptr;
    engine::Text* text7 = nullptr;
    engine::Text* text8 = nullptr;
    engine::Text* text9 = nullptr;
    // A line of its own beside the nine: after a loss, why it was lost (set by the scene).
    engine::Text* reasonText = nullptr;
    // What that line says after the next loss; the controller fills it before Initialise.
    std::string lossReason;
    engine::Vec2 adFlagOrigPos{134, -439};
    engine::Vec2 adFlagFinalPos{-120, 640};
    engine::Vec2 adFlagCurPos{};
    float progressBarBaseLen = 0;
    float progressBarFinalLen = 0;
    engine::SequenceHandle flagAnim = 0;
    E_PlayerType someone = E_PlayerType::Player;
    bool flagShown = false;
    E_Equipment adReward = E_Equipment::None;
    // The advert service, handed in by the scene: is an advert ready (asking loads the next
    // one), and play one for a reward. Without them no advert is ever offered.
    std::function<bool()> isAdLoaded;
    std::function<void(E_Equipment)> showAd;
    // The screen's own panel group (on its object): shown with the result, hidden on continue.
    engine::CanvasGroup* cg = nullptr;

    void Awake() override;

    // Does nothing: the controller uses the overload with the battle's result.
    void Initialise(GameData& gameData) override;
    void Initialise(E_PlayerType someone, const GameResult& gr);
    void Show() override;
    void Hide() override;

    // Bound to the flag's button.
    void ShowAd();
    // An advert closed: recall the flag if it is out.
    void HideFlag();

    E_Equipment GetAdReward(E_PlayerType winningPlayer);
    bool CanAwardItem(E_Equipment reward) const;
    E_Equipment GetSpellToAward() const;

  private:
    engine::Sequence FlagSequence();
    engine::Sequence HideAfterStrip();
    void FlyFlag(bool out);
    void OnFlagUpdated(float v);
    void OnProgressUpdated(float f);
    engine::GameObject* tweenOwner();
    void SetShown(bool shown);
    bool AdLoaded() const;
    engine::SequenceHandle hiding_ = 0;
};

}  // namespace game
