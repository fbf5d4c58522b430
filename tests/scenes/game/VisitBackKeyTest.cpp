// The Back key through the Game scene: the room card asks before the visit is left, the title
// card and the battle take no notice.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/battle/Enemy.h"
#include "game/battle/HealthBarManager.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/LeavePrompt.h"
#include "scenes/game/GameSceneRig.h"

namespace scenetest {
namespace {

class VisitBack : public GameSceneTest {
  protected:
    game::LeavePrompt* Prompt() {
        return Find("DungeonPanel/LeavePrompt")->GetComponent<game::LeavePrompt>();
    }
};

TEST_F(VisitBack, TheRoomCardAsksToLeaveAndBackOnTheQuestionStays) {
    h.Frame();
    ASSERT_TRUE(Shown("LocationPanel"));
    h.Back();  // the title card plays out
    EXPECT_TRUE(Shown("LocationPanel"));
    EXPECT_FALSE(Prompt()->IsAsking());
    ASSERT_TRUE(h.RunUntil([&] { return Find("LocationPanel/SetOff")->activeSelf(); }, 3));
    h.Tap(Find("LocationPanel/SetOff"));
    ASSERT_TRUE(Shown("DungeonPanel"));

    h.Back();
    EXPECT_TRUE(Prompt()->IsAsking());
    h.Back();
    EXPECT_FALSE(Prompt()->IsAsking());
    EXPECT_TRUE(Shown("DungeonPanel"));
    h.Advance(1);
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), scenes::kGameScene) << "the player stayed";

    // Asked again, yes leaves the visit.
    h.Back();
    ASSERT_TRUE(Prompt()->IsAsking());
    h.Tap(Find("DungeonPanel/LeavePrompt/Frame/Rim/Fill/Yes"));
    EXPECT_TRUE(
        h.RunUntil([] { return engine::SceneManager::activeScene()->name() != scenes::kGameScene; }, 1));
}

TEST_F(VisitBack, InABattleNothingChanges) {
    WalkIntoTheFirstBattle();
    if (HasFatalFailure()) return;
    const game::IShowHideable* panel = game::GameUIManager::Instance->curPanel;
    const int tiles = GameBoardManager::instance->TilesOnBoard();
    const int health = GameBoardManager::instance->enemy->health->curHealth;
    for (int i = 0; i < 3; ++i) h.Back();
    h.Advance(0.5f);
    EXPECT_EQ(game::GameUIManager::Instance->curPanel, panel);
    EXPECT_FALSE(Shown("DungeonPanel"));
    EXPECT_FALSE(Prompt()->IsAsking());
    EXPECT_EQ(GameBoardManager::instance->TilesOnBoard(), tiles);
    EXPECT_EQ(GameBoardManager::instance->enemy->health->curHealth, health);
    // The battle goes on as before: a chain still strikes.
    PlayChain();
    h.Advance(0.5f);
    EXPECT_LT(GameBoardManager::instance->enemy->health->curHealth, health);
}

}  // namespace
}  // namespace scenetest
