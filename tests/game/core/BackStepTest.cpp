/*
 * Runs a table of states through WhatBackDoes and checks which step comes back for a given screen,
 * open dialog and running fade. The step is compared by its name rather than its value, so a
 * mismatch prints readable words. That comparison is only as good as NameOf: two steps sharing a
 * text would pass for each other, which is what the last test rules out for the steps it lists.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/core/BackStep.h"

namespace game {
namespace {

using D = BackDialog;
using S = BackScreen;
using Step = BackStep;

// One row of the table. `name` becomes the end of the test's name, so it must be unique in the
// list and made of letters and digits.
struct BackCase {
    const char* name;
    BackState state;
    BackStep expected;
    // GoogleTest finds this function by argument lookup and prints the row's name; otherwise it
    // would dump the bytes of the struct.
    friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }
};

struct WhatBackDoesTest : ::testing::TestWithParam<BackCase> {};

TEST_P(WhatBackDoesTest, OneStepBackWhereThatIsSafe) {
    const BackCase& c = GetParam();
    EXPECT_STREQ(NameOf(WhatBackDoes(c.state)), NameOf(c.expected));
}

// A row that gives only a screen leaves the dialog and the fade flag at their defaults.
INSTANTIATE_TEST_SUITE_P(
    EveryState, WhatBackDoesTest,
    ::testing::Values(
        // The menu: one step towards the main menu, which asks before the game closes.
        BackCase{"MainMenuAsksBeforeLeaving", {S::MainMenu}, Step::AskToLeaveGame},
        BackCase{"TheLeaveQuestionCloses", {S::MainMenu, D::LeaveGame}, Step::CloseDialog},
        BackCase{"TheDeveloperPanelCloses", {S::MainMenu, D::DeveloperPanel}, Step::CloseDialog},
        BackCase{"TheSaveNoticeCloses", {S::MainMenu, D::Notice}, Step::CloseDialog},
        BackCase{"ASideViewCloses", {S::SideView}, Step::CloseSideView},
        BackCase{
            "TheAchievementsListClosesBeforeItsView", {S::SideView, D::AchievementsList}, Step::CloseDialog},
        BackCase{"TheMapGoesToTheMenu", {S::Map}, Step::MapToMenu},
        BackCase{"AStoryGoesToTheMap", {S::Story}, Step::StoryToMap},
        // A fade between views is left to finish.
        BackCase{"NothingWhileTheMapFadesIn", {S::Map, D::None, true}, Step::Nothing},
        BackCase{"NothingWhileASideViewOpens", {S::SideView, D::None, true}, Step::Nothing},
        BackCase{"NothingWhileAStoryFadesTheMenuOut", {S::Story, D::None, true}, Step::Nothing},
        BackCase{"NothingWhileTheMenuFadesUnderAQuestion", {S::MainMenu, D::LeaveGame, true}, Step::Nothing},
        BackCase{"NothingDuringALoad", {S::Elsewhere}, Step::Nothing},
        // The visit: only the room card answers.
        BackCase{"TheRoomAsksBeforeLeaving", {S::Room}, Step::AskToLeavePlace},
        BackCase{"TheRoomsQuestionClosesAndTheRoomStays", {S::Room, D::LeavePlace}, Step::CloseDialog},
        BackCase{"NothingOnTheTitleCard", {S::TitleCard}, Step::Nothing},
        BackCase{"NothingInABattle", {S::Battle}, Step::Nothing},
        BackCase{"NothingInABattleWhateverIsOpen", {S::Battle, D::LeavePlace}, Step::Nothing},
        BackCase{"NothingWhileAChestIsRevealed", {S::Chest}, Step::Nothing},
        BackCase{"NothingOnTheResultScreen", {S::Result}, Step::Nothing},
        BackCase{"NothingDuringTheLevelUp", {S::LevelUp}, Step::Nothing},
        BackCase{"NothingOverAChestEvenWithAQuestionBehindIt", {S::Chest, D::LeavePlace}, Step::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackStepNames, EveryStepHasItsOwnName) {
    // Written out by hand, so a new step is compared only once it is added here.
    const BackStep steps[] = {Step::Nothing,    Step::CloseDialog, Step::AskToLeaveGame, Step::CloseSideView,
                              Step::StoryToMap, Step::MapToMenu,   Step::AskToLeavePlace};
    for (const BackStep a : steps)
        for (const BackStep b : steps)
            if (a != b) {
                EXPECT_STRNE(NameOf(a), NameOf(b));
            }
}

}  // namespace
}  // namespace game
