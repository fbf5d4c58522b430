/*
 * Drives the swipe strip with simulated presses and drags and checks two things: the board's
 * rotation state and the alpha of the tutorial hint. A test starts a battle, builds the strip
 * through MakeArea with a chosen count of earlier battles, then swipes or lets time pass. With a
 * count of 0 the hint starts by itself; with 1 it stays off until RunSwipeTutorial is called.
 */
#include "engine/ui/CanvasGroup.h"
#include "game/board/BoardTemplates.h"
#include "game/board/BoardTestRig.h"
#include "game/board/SwipeDetector.h"

namespace boardtest {
namespace {

using game::E_BoardRotation;

// The swipe strip sits below the board, so dragging a chain never turns the board.
constexpr engine::Rect kStrip{0, 150, 1080, 200};
constexpr engine::Vec2 kStart{500, 250};

class SwipeDetectorTest : public BoardRigTest {
  protected:
    void MakeArea(int battlesFought) {
        // The count has to be in the profile before the strip is built, because it settles whether
        // the hint is running once the frames below have passed.
        profile->enemiesEncountered = battlesFought;
        swipe = game::BuildSwipeArea(canvas, kStrip);
        Frames(2);
    }
    void Swipe(engine::Vec2 by) {
        harness->PressCanvas(kStart);
        harness->DragToCanvas(kStart + by);
        harness->Release();
    }
    float HintAlpha() const { return swipe->swipeAnimCG->alpha; }

    game::SwipeDetector* swipe = nullptr;
};

struct SwipeCase {
    engine::Vec2 by;
    E_BoardRotation after;
};
class SwipeMoveTest : public SwipeDetectorTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeMoveTest, HorizontalMovesBeyondFivePercentTurnTheBoard) {
    StartBattle();
    MakeArea(3);
    ASSERT_FLOAT_EQ(swipe->screenWidth, 1080.f);
    Swipe(GetParam().by);
    EXPECT_EQ(board->boardRotation, GetParam().after);
}

// Five percent of the 1080 wide screen is 54, and a move must exceed it: 54 does nothing, 55
// turns. The horizontal part decides, so {-55, 20} still turns left while the longer {30, -140}
// does nothing.
INSTANTIATE_TEST_SUITE_P(Moves, SwipeMoveTest,
                         ::testing::Values(SwipeCase{{54, 0}, E_BoardRotation::None},
                                           SwipeCase{{55, 0}, E_BoardRotation::Right},
                                           SwipeCase{{-54, 0}, E_BoardRotation::None},
                                           SwipeCase{{-55, 20}, E_BoardRotation::Left},
                                           SwipeCase{{30, -140}, E_BoardRotation::None}));

TEST_F(SwipeDetectorTest, DraggingAChainAcrossTheBoardNeverTurnsIt) {
    StartBattle();
    SetBoard({"RRRRR", "GGGGG", "BBBBB", "YYYYY", "GBYRG"});
    MakeArea(3);
    Chain({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}});
    EXPECT_EQ(board->boardRotation, E_BoardRotation::None);
    EXPECT_EQ(board->longestchain, 5);
}

TEST_F(SwipeDetectorTest, HintRunsInTheFirstBattleUntilTheFirstSwipe) {
    StartBattle();
    MakeArea(0);
    ASSERT_NE(swipe->tutorialSwipeAnim, 0u);
    Advance(0.5f);
    EXPECT_GT(HintAlpha(), 0.f);
    const float t = HintAlpha();
    // The arrows move outward as the alpha rises: at t = 0.5 they stand at -150 and 150.
    EXPECT_FLOAT_EQ(swipe->leftArrow->anchoredPosition.x, -100 * t - 100);
    EXPECT_FLOAT_EQ(swipe->rightArrow->anchoredPosition.x, 100 * t + 100);
    Swipe({200, 0});
    EXPECT_EQ(HintAlpha(), 0.f);
    Advance(2.0f);
    EXPECT_EQ(HintAlpha(), 0.f);
    EXPECT_FALSE(swipe->IsSequenceRunning(swipe->tutorialSwipeAnim));
}

TEST_F(SwipeDetectorTest, HintFadesInOverASecondHoldsThenStartsAgain) {
    StartBattle();
    MakeArea(0);
    float highest = 0;
    for (int i = 0; i < 70; ++i) {
        harness->Frame();
        // Keeps the peak, so the check does not hang on the exact frame in which the fade ends.
        highest = std::max(highest, HintAlpha());
    }
    EXPECT_GT(highest, 0.9f);
    Advance(0.3f);
    EXPECT_GT(HintAlpha(), 0.9f) << "held during the pause";
    EXPECT_TRUE(harness->RunUntil([&] { return HintAlpha() < 0.05f; }, 0.5f)) << "then drawn from the start";
}

TEST_F(SwipeDetectorTest, NoHintInALaterBattleUnlessAsked) {
    StartBattle();
    MakeArea(1);
    Advance(0.5f);
    EXPECT_EQ(swipe->tutorialSwipeAnim, 0u);
    EXPECT_EQ(HintAlpha(), 0.f);
    swipe->RunSwipeTutorial();
    Advance(0.5f);
    EXPECT_GT(HintAlpha(), 0.f);
}

TEST_F(SwipeDetectorTest, HintEndsWithTheFirstBattleEvenWithoutASwipe) {
    StartBattle();
    MakeArea(0);
    Advance(0.5f);
    ASSERT_GT(HintAlpha(), 0.f);
    // The count changes while the hint is already running, so the hint has to notice it without
    // any input.
    profile->enemiesEncountered = 1;
    Advance(2.0f);
    EXPECT_EQ(HintAlpha(), 0.f);
    EXPECT_FALSE(swipe->IsSequenceRunning(swipe->tutorialSwipeAnim));
}

TEST_F(SwipeDetectorTest, SwipeDuringATurnIsIgnoredButStopsTheHint) {
    StartBattle();
    MakeArea(0);
    // The swipe to the left arrives while this turn is under way; had it been obeyed, the rotation
    // would no longer be Right.
    board->RotateBoard(+1);
    Swipe({-300, 0});
    EXPECT_EQ(board->boardRotation, E_BoardRotation::Right);
    EXPECT_EQ(HintAlpha(), 0.f);
}

}  // namespace
}  // namespace boardtest
