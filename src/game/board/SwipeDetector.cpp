#include "game/board/SwipeDetector.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "game/board/GameBoardManager.h"
#include "game/core/PlayerPreferences.h"

namespace game {

namespace {

// The hint belongs to the very first battle; once a battle has been finished it goes away
// even if the player never swiped.
bool first_battle() {
    return PlayerPreferences::pp && PlayerPreferences::pp->enemiesEncountered == 0;
}

}  // namespace

void SwipeDetector::Awake() {
    screenWidth = static_cast<float>(engine::Input::screenWidth());
}

void SwipeDetector::Start() {
    if (first_battle()) RunSwipeTutorial();
}

void SwipeDetector::RunSwipeTutorial() {
    // One hint at a time, so a swipe can always stop the one that runs.
    if (hintStarted_) StopSequence(tutorialSwipeAnim);
    hintStarted_ = true;
    tutorialSwipeAnim = StartSequence(RunSwipeTutorialAnim());
}

engine::Sequence SwipeDetector::RunSwipeTutorialAnim() {
    const bool shownAnyway = !first_battle();
    float t = 0;
    while (true) {
        t += engine::Time::deltaTime();
        if (t > 1) {
            t = 0;
            co_await engine::Seconds{0.6f};
        }
        if (!shownAnyway && !first_battle()) break;
        if (swipeAnimCG) swipeAnimCG->alpha = t;
        if (leftArrow) leftArrow->anchoredPosition = {-100 * t - 100, 0};
        if (rightArrow) rightArrow->anchoredPosition = {100 * t + 100, 0};
        co_await engine::NextFrame{};
    }
    if (swipeAnimCG) swipeAnimCG->alpha = 0;
}

void SwipeDetector::OnPointerDown(const engine::PointerEventData& e) {
    fp = {e.position.x, e.position.y, 0};
}

void SwipeDetector::OnPointerUp(const engine::PointerEventData& e) {
    lp = {e.position.x, e.position.y, 0};
    if (std::fabs(lp.x - fp.x) <= 0.05f * screenWidth) return;
    if (hintStarted_) {
        if (swipeAnimCG) swipeAnimCG->alpha = 0;
        StopSequence(tutorialSwipeAnim);
    }
    if (GameBoardManager::instance) GameBoardManager::instance->RotateBoard(fp.x < lp.x ? 1 : -1);
}

}  // namespace game
