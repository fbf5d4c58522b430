#include <gtest/gtest.h>

#include "VisitRig.h"
#include "game/game_scene/LeavePrompt.h"
#include "support/Harness.h"

namespace {

using battletest::VisitRig;

class LeavePromptTest : public ::testing::Test {
  protected:
    testsupport::Harness h;
    VisitRig rig{h.scene(), true};

    // The first room of a fresh visit, its enter button up.
    void InTheRoom() {
        h.Frame();
        h.Advance(2.0f);
        h.Tap(rig.setOff->gameObject());
        h.Advance(3.8f);
        ASSERT_TRUE(rig.enter->gameObject()->activeSelf());
    }
};

TEST_F(LeavePromptTest, TheQuestionTakesEveryPressUntilNoClosesIt) {
    EXPECT_FALSE(rig.leave->IsAsking());
    InTheRoom();
    h.Tap(rig.leaveButton->gameObject());
    EXPECT_TRUE(rig.leave->IsAsking());
    // The room's own button lies under the question.
    h.Tap(rig.enter->gameObject());
    EXPECT_EQ(rig.ui->curPanel, rig.room);
    EXPECT_TRUE(rig.leave->IsAsking());
    h.Tap(rig.leaveNo->gameObject());
    EXPECT_FALSE(rig.leave->IsAsking());
    EXPECT_EQ(rig.ui->curPanel, rig.room);
    EXPECT_FALSE(h.HasLogLine("no scene at build position 0"));
    h.Tap(rig.enter->gameObject());
    EXPECT_EQ(rig.ui->curPanel, rig.panel);
}

TEST_F(LeavePromptTest, YesLeavesForTheFirstSceneWithoutSaving) {
    InTheRoom();
    rig.pp->enemiesSlain = 7;  // a change the visit has not saved
    h.Tap(rig.leaveButton->gameObject());
    h.Tap(rig.leaveYes->gameObject());
    EXPECT_FALSE(rig.leave->IsAsking());
    // This rig registers no scenes; the request for build position 0 is what shows.
    EXPECT_TRUE(h.HasLogLine("no scene at build position 0"));
    game::PlayerData saved;
    ASSERT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), saved).ok());
    EXPECT_EQ(saved.enemiesSlain, 0);
}

TEST_F(LeavePromptTest, WithoutAVisitYesOnlyCloses) {
    rig.ui->gameObject()->Destroy();
    h.Frame();
    ASSERT_EQ(game::GameUIManager::Instance, nullptr);
    rig.leave->Ask();
    rig.leave->Yes();
    EXPECT_FALSE(rig.leave->IsAsking());
    EXPECT_TRUE(h.HasLogLine("No visit to leave"));
}

}  // namespace
