/*
 * Checks the walking footprints: which foot moves, how far, and how it fades. Initialise puts both
 * feet back at the start and FadeFootOut sets off a walk of five steps that then runs by itself as
 * frames pass. In each step the current foot fades out, moves and fades back in, with one footstep
 * sound, after which the other foot has its turn. Whose turn it is carries over from one walk to
 * the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "VisitRig.h"
#include "game/game_scene/Footsteps.h"
#include "support/Harness.h"

namespace {

using battletest::VisitRig;
using engine::Vec2;
using game::E_Foot;

class FootstepsTest : public ::testing::Test {
  protected:
    testsupport::Harness h;
    VisitRig rig{h.scene(), false};
    // Bound to the rig's object, so it has to be declared after rig.
    game::Footsteps& feet = *rig.feet;

    Vec2 left() const { return feet.leftFootRT->anchoredPosition; }
    Vec2 right() const { return feet.rightFootRT->anchoredPosition; }
    int Steps() const {
        const auto& played = h.playedClips();
        return static_cast<int>(std::count(played.begin(), played.end(), "footstep"));
    }

    // One walk, frame by frame: where both feet stand after each footstep sound.
    std::vector<std::pair<Vec2, Vec2>> Walk() {
        std::vector<std::pair<Vec2, Vec2>> after;
        // Steps counts all the clips recorded since the last clearing, so sounds from an earlier
        // walk must go first.
        h.ClearPlayedClips();
        feet.Initialise();
        feet.FadeFootOut();
        // 180 frames are 3 s, ample for five steps. Each new sound adds one entry, taken in the
        // frame in which it is first seen.
        for (int frame = 0; frame < 3 * 60; ++frame) {
            h.Frame();
            while (static_cast<int>(after.size()) < Steps()) after.emplace_back(left(), right());
        }
        return after;
    }
};

TEST_F(FootstepsTest, TheLeftFootMovesFirstAndTheFeetTakeTurns) {
    EXPECT_EQ(feet.curFoot, E_Foot::Left);
    EXPECT_EQ(feet.curFootImage, feet.leftFootImage);
    EXPECT_EQ(feet.curFootRT, feet.leftFootRT);
    EXPECT_EQ(feet.totalSteps, 5);
    EXPECT_EQ(feet.stepTime, 0.2f);

    const auto first = Walk();
    // The first step covers 65 and the middle ones 130, each passing the resting foot by 65. The
    // last covers 65 again, from 195 to 260, so the feet end side by side.
    const std::vector<std::pair<Vec2, Vec2>> firstExpected = {{{0, 65}, {0, 0}},
                                                              {{0, 65}, {0, 130}},
                                                              {{0, 195}, {0, 130}},
                                                              {{0, 195}, {0, 260}},
                                                              {{0, 260}, {0, 260}}};
    EXPECT_EQ(first, firstExpected);
    EXPECT_EQ(feet.curStep, 5);
    // Five steps: the next walk starts with the other foot.
    EXPECT_EQ(feet.curFoot, E_Foot::Right);
    EXPECT_EQ(feet.curFootImage, feet.rightFootImage);

    const auto second = Walk();
    // The same distances with the feet swapped, because the right foot leads this time.
    const std::vector<std::pair<Vec2, Vec2>> secondExpected = {{{0, 0}, {0, 65}},
                                                               {{0, 130}, {0, 65}},
                                                               {{0, 130}, {0, 195}},
                                                               {{0, 260}, {0, 195}},
                                                               {{0, 260}, {0, 260}}};
    EXPECT_EQ(second, secondExpected);
    EXPECT_EQ(feet.curFoot, E_Foot::Left);
}

TEST_F(FootstepsTest, EachStepFadesTheMovingFootOutAndBackIn) {
    feet.Initialise();
    feet.FadeFootOut();
    // Half of the 0.2 s step time: the foot is partly faded, only its alpha has changed, and the
    // other foot is untouched.
    h.Advance(0.1f);
    EXPECT_GT(feet.leftFootImage->color.a, 0.0f);
    EXPECT_LT(feet.leftFootImage->color.a, 1.0f);
    EXPECT_EQ(feet.leftFootImage->color.r, 1.0f);
    EXPECT_EQ(feet.rightFootImage->color, engine::Color::White());
    EXPECT_EQ(left(), (Vec2{0, 0}));  // it moves only once faded out
    // 0.25 s in, just past one step time, the foot has moved and made its single sound.
    h.Advance(0.15f);
    EXPECT_EQ(left(), (Vec2{0, 65}));
    EXPECT_EQ(Steps(), 1);
    h.Advance(2.5f);
    EXPECT_EQ(feet.leftFootImage->color, engine::Color::White());
    EXPECT_EQ(feet.rightFootImage->color, engine::Color::White());
    EXPECT_EQ(Steps(), 5);
}

TEST_F(FootstepsTest, InitialisePutsBothFeetBackButKeepsWhichFootIsNext) {
    Walk();
    // Five steps are an odd number, so the turn has passed to the right foot. Without that, the
    // check at the end could not tell a kept turn from a reset one.
    ASSERT_EQ(feet.curFoot, E_Foot::Right);
    feet.Initialise();
    EXPECT_EQ(left(), (Vec2{0, 0}));
    EXPECT_EQ(right(), (Vec2{0, 0}));
    EXPECT_EQ(feet.curStep, 0);
    EXPECT_EQ(feet.curFoot, E_Foot::Right);
}

TEST_F(FootstepsTest, ATurnedFootStepsWhereItsToesPoint) {
    feet.leftFootRT->localEulerAngles.z = 90;  // toes to the left
    feet.Initialise();
    feet.FadeFootOut();
    // Long enough for the left foot's first step but not its second. A quarter turn sends the
    // usual (0, 65) to (-65, 0), with a small margin for rounding in the rotation.
    h.Advance(0.3f);
    EXPECT_NEAR(left().x, -65, 1e-3);
    EXPECT_NEAR(left().y, 0, 1e-3);
}

}  // namespace
