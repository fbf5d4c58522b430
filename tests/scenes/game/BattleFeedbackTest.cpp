// What the battle screen says about the rules as they bite: why a battle was lost, and a summon
// that finds no room.
#include <gtest/gtest.h>

#include <string>

#include "GameSceneRig.h"
#include "engine/ui/Text.h"
#include "game/battle/Player.h"
#include "game/core/PlayerPreferences.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/MainGamePanel.h"
#include "game/game_scene/WinLooseHandler.h"

namespace {

using game::GameBoardManager;
using scenetest::GameSceneTest;

class BattleFeedbackTest : public GameSceneTest {
  protected:
    const std::string& ReasonLine() {
        return Find("WinLooseHandler/LossReason")->GetComponent<engine::Text>()->text;
    }
    // Single tiles, one at a time, until the result screen shows.
    int TapUntilTheResult(int most) {
        int taps = 0;
        while (!ResultShown() && taps < most && !HasFatalFailure()) {
            TapOneTile();
            ++taps;
            h.Advance(0.8f);  // the column above the tile settles
        }
        return taps;
    }
};

struct LossCase {
    const char* name;
    int shieldLevel;  // 20 health, or 220: enough to outlast the board
    bool slain;
};

class LossReasonTest : public BattleFeedbackTest, public ::testing::WithParamInterface<LossCase> {};

// Both ways of losing put their own line on the result screen, beside the nine it always shows.
TEST_P(LossReasonTest, ALostBattleSaysWhyItWasLost) {
    const LossCase c = GetParam();
    game::PlayerPreferences::pp->shieldLevel = c.shieldLevel;
    WalkIntoTheFirstBattle();
    const int heavier = GameBoardManager::instance->enemyDamageList.back();
    const int taps = TapUntilTheResult(30);
    ASSERT_TRUE(ResultShown()) << "still fighting after " << taps << " taps";
    EXPECT_TRUE(h.HasLogLine("Enemy WON"));
    EXPECT_EQ(GameBoardManager::instance->player->IsDead(), c.slain);
    if (c.slain) {
        EXPECT_EQ(ReasonLine(), "Its blow of " + std::to_string(heavier) + " took the last of your health.");
        EXPECT_EQ(taps, (20 + heavier - 1) / heavier);
    } else {
        EXPECT_EQ(ReasonLine(), "The board ran out of tiles: two or fewer lose the battle.");
        EXPECT_EQ(taps, 23) << "25 tiles, one fewer a chain, lost at two";
    }
    const game::WinLooseHandler& result = *game::GameUIManager::Instance->winLooseHandler;
    EXPECT_EQ(result.text1->text, "The Vile");
    EXPECT_EQ(result.text3->text, "");
    EXPECT_EQ(result.text9->text, "BEAST!!!");
}

INSTANTIATE_TEST_SUITE_P(BothKinds, LossReasonTest,
                         ::testing::Values(LossCase{"Slain", 0, true}, LossCase{"OutOfTiles", 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A summon with no room for six tiles says so and keeps the spell; with room it says nothing.
TEST_F(BattleFeedbackTest, ASummonWithoutRoomSaysSoAndIsKept) {
    WalkIntoTheFirstBattle();
    game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    pp.actions[2] = 2;
    engine::CanvasGroup* notice = Find("MainGamePanel/Notice")->GetComponent<engine::CanvasGroup>();
    const std::string& words =
        Find("MainGamePanel/Notice/Plate/Rim/Fill/Text")->GetComponent<engine::Text>()->text;
    auto summon = [&] {
        h.Tap(Find("MainGamePanel/BotPanel/Scroll"));
        h.Advance(0.2f);
        h.Tap(Find("ActionPanel/Frame/Rim/Fill/Yes"));
        h.Frame();
    };
    EXPECT_EQ(notice->alpha, 0);

    summon();  // a full board
    EXPECT_EQ(notice->alpha, 1);
    EXPECT_EQ(words, GameBoardManager::kNoRoomToSummon);
    EXPECT_EQ(pp.actions[2], 2) << "nothing done, nothing spent";
    EXPECT_FALSE(GameBoardManager::instance->Locked());
    EXPECT_FALSE(notice->blocksRaycasts) << "the tiles under the message still take presses";
    h.Advance(game::MainGamePanel::kNoticeSeconds);
    EXPECT_EQ(notice->alpha, 0) << "the message goes by itself";

    for (int i = 0; i < 6; ++i) {  // six single tiles leave room for six
        TapOneTile();
        h.Advance(0.8f);
    }
    ASSERT_EQ(GameBoardManager::instance->numberOfVisibleTiles, 19);
    summon();
    EXPECT_EQ(pp.actions[2], 1);
    EXPECT_EQ(notice->alpha, 0);
    h.Advance(1.5f);
    EXPECT_EQ(GameBoardManager::instance->TilesOnBoard(), 25);
}

}  // namespace
