#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

// A touch area of the battle screen that turns a horizontal swipe into a quarter turn of the
// board, and shows an animated swipe hint in the player's very first battle.
class SwipeDetector : public engine::Component {
  public:
    engine::Vec3 fp{};  // where the last press began (screen pixels)
    engine::Vec3 lp{};  // where the last press ended
    float screenWidth = 0;
    engine::CanvasGroup* swipeAnimCG = nullptr;
    engine::RectTransform* leftArrow = nullptr;
    engine::RectTransform* rightArrow = nullptr;
    engine::SequenceHandle tutorialSwipeAnim = 0;  // 0: the hint was never started

    void Awake() override;
    void Start() override;

    void RunSwipeTutorial();
    engine::Sequence RunSwipeTutorialAnim();

    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

  private:
    bool hintStarted_ = false;
};

}  // namespace game
