#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "game/core/IShowHideable.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class IVisitSteps;

// The celebration of a new level after a won battle, about 7.6 s without input: the flag rises
// with the old level, four spears swing in, the number turns to the new level, all withdraws,
// and the next room is shown. The panel's children 0 to 3 are the spears and child 4 the flag,
// made before the panel. Its tweens run on its own object.
class LevelUpPanel : public engine::Component, public IShowHideable {
  public:
    static constexpr float kFlagLow = -1000.0f;
    static constexpr float kFlagHigh = -150.0f;
    static constexpr float kFlagRiseSeconds = 5.0f;
    static constexpr float kFlagFallSeconds = 1.6f;
    static constexpr float kSpearsInSeconds = 3.0f;
    static constexpr float kSpearsOutSeconds = 1.3f;
    static constexpr float kMusicMuteSeconds = 7.0f;

    engine::Text* textNum = nullptr;
    // The flag's caption; content, the panel leaves it alone.
    engine::Text* textDesc = nullptr;
    engine::RectTransform* flagRT = nullptr;
    engine::CanvasGroup* cg = nullptr;
    std::array<engine::RectTransform*, 4> spears{};
    // Set by the scene: the visit, which shows the next room when the celebration is over.
    IVisitSteps* visit = nullptr;
    std::array<engine::Vec2, 4> spearStartPos{engine::Vec2{680, -740}, engine::Vec2{605, -727},
                                              engine::Vec2{-408, -568}, engine::Vec2{-662, -860}};
    std::array<engine::Vec2, 4> spearEndPos{engine::Vec2{562, -386}, engine::Vec2{324, -212},
                                            engine::Vec2{-312, -161}, engine::Vec2{-315, -308}};

    void Awake() override;

    // Shows the level before the last rise.
    void Initialise(GameData& gameData) override;
    void Show() override;
    // Lowers the flag out of sight.
    void Hide() override;

    void ShowSpears();
    void HideSpears();
    void OnflagPosUpdated(float val);
    void OnSpearPosUpdated(float val);

  private:
    engine::Sequence ChangeNumberAnim();
    void SetLevel(int level);
};

}  // namespace game
