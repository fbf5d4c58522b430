#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "clients/adverts/LocalRewardedAdClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementHandler.h"
#include "game/battle/Enemy.h"
#include "game/battle/HealthBarManager.h"
#include "game/battle/Player.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/SaveFile.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/WinLooseHandler.h"
#include "game/services/AdHandler.h"
#include "scenes/Scenes.h"
#include "scenes/game/GameScene.h"
#include "support/Harness.h"
#include "support/clients/FakeGameServicesClient.h"

namespace {

using game::BoardTile;
using game::GameBoardManager;

// The longest run of same-coloured orthogonal neighbours starting at (x, y), searched to a depth
// that is plenty for a 5 x 5 board.
void LongestFrom(const GameBoardManager& board, std::vector<BoardTile*>& path,
                 std::vector<BoardTile*>& best) {
    if (path.size() > best.size()) best = path;
    if (path.size() >= 8) return;
    const BoardTile* last = path.back();
    const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : dirs) {
        BoardTile* next = board.TileAt(last->X() + d[0], last->Y() + d[1]);
        if (!next || !(next->Color() == path.front()->Color())) continue;
        if (std::find(path.begin(), path.end(), next) != path.end()) continue;
        path.push_back(next);
        LongestFrom(board, path, best);
        path.pop_back();
    }
}

std::vector<BoardTile*> LongestChain(const GameBoardManager& board) {
    std::vector<BoardTile*> best;
    const int n = GameBoardManager::BOARD_SIZE;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            BoardTile* start = board.TileAt(x, y);
            if (!start) continue;
            std::vector<BoardTile*> path{start};
            LongestFrom(board, path, best);
        }
    return best;
}

class GameSceneTest : public ::testing::Test {
  protected:
    // The clients outlive the scenes; the scenes are registered with them before the harness
    // boots into the Game scene.
    clients::LocalRewardedAdClient adverts;
    testsupport::FakeGameServicesClient gameServices;
    struct Registered {
        explicit Registered(const scenes::Services& services) { scenes::RegisterScenes(services); }
    } registered_{{&adverts, &gameServices}};
    testsupport::Harness h{7, scenes::kGameScene};

    engine::CanvasGroup* ResultScreen() {
        return h.scene().Find("OverlayCanvas/WinLooseHandler")->GetComponent<engine::CanvasGroup>();
    }
    bool ResultShown() { return ResultScreen()->alpha == 1.0f; }

    // Drags the longest chain on the board with a finger and lets go.
    void PlayChain() {
        std::vector<BoardTile*> chain = LongestChain(*GameBoardManager::instance);
        ASSERT_FALSE(chain.empty());
        h.PressOn(chain.front()->gameObject());
        for (std::size_t i = 1; i < chain.size(); ++i) h.DragOnto(chain[i]->gameObject(), 3);
        h.Release();
    }
};

TEST_F(GameSceneTest, OneBattlePlayedByFingerEndsOnTheResultScreenAndContinuesToTheNext) {
    h.UsePointer(testsupport::PointerKind::Touch);
    h.Frame();
    ASSERT_NE(game::GameUIManager::Instance, nullptr);
    ASSERT_NE(GameBoardManager::instance, nullptr);
    // The creature was rated for a fresh profile; a sharper blade wins the battle.
    game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    pp.weaponLevel = 40;
    // The entrance takes three seconds before the tiles arrive.
    h.Advance(3.2f);
    ASSERT_EQ(GameBoardManager::instance->TilesOnBoard(), 25);

    int chains = 0;
    while (!ResultShown() && chains < 40) {
        PlayChain();
        ++chains;
        // Let the chain resolve and the refill land.
        h.Advance(2.5f);
    }
    ASSERT_TRUE(ResultShown()) << "no result after " << chains << " chains";

    EXPECT_TRUE(GameBoardManager::instance->enemy->IsDead());
    EXPECT_TRUE(h.HasLogLine("Player WON"));
    EXPECT_EQ(pp.enemiesEncountered, 1);
    EXPECT_EQ(pp.enemiesSlain, 1);
    EXPECT_GT(pp.xp + pp.level, 1);
    game::PlayerData saved;
    ASSERT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), saved).ok());
    EXPECT_EQ(saved.enemiesEncountered, 1);
    EXPECT_EQ(saved.enemiesSlain, 1);
    EXPECT_EQ(saved.xp, pp.xp);
    EXPECT_EQ(saved.level, pp.level);

    h.Advance(0.5f);
    h.Tap(h.scene().Find("OverlayCanvas/WinLooseHandler/Continue"));
    h.Advance(0.2f);
    EXPECT_FALSE(ResultShown());
    // The visit walks on to the next battle: through the level-up celebration when the win raised
    // the level, and through any chest on the way, opened and left with a finger.
    engine::GameObject* chest = h.scene().Find("OverlayCanvas/RewardPanel");
    const engine::Color& creature = game::GameUIManager::Instance->creatureImage->color;
    const bool nextBattle = h.RunUntil(
        [&] {
            if (chest->GetComponent<engine::CanvasGroup>()->alpha == 1) {
                h.Tap(chest);
                h.Advance(1.5f);
                h.Tap(chest);
            }
            return creature == engine::Color::White();
        },
        30);
    // The next battle's creature is on show again and its board fills after the entrance.
    ASSERT_TRUE(nextBattle);
    h.Advance(3.2f);
    EXPECT_EQ(GameBoardManager::instance->TilesOnBoard(), 25);
    EXPECT_FALSE(GameBoardManager::instance->player->IsDead());
}

TEST_F(GameSceneTest, TheServicesGetTheClientsHandedIn) {
    h.Frame();
    ASSERT_NE(game::AdHandler::ah, nullptr);
    ASSERT_NE(game::AchievementHandler::ah, nullptr);
    EXPECT_EQ(game::AdHandler::ah->rewardBasedVideo, &adverts);
    EXPECT_EQ(game::AchievementHandler::ah->client, &gameServices);
    EXPECT_EQ(adverts.loadRequests(), 1);
    EXPECT_EQ(adverts.appId(), game::AdHandler::ReadIds().appId);
    EXPECT_EQ(gameServices.signIns, 1);
    EXPECT_TRUE(h.HasLogLine("Logged in to google play"));
}

TEST_F(GameSceneTest, EnteringAgainKeepsOneOfEachServiceAndANewController) {
    h.Frame();
    game::PlayerPreferences* profile = game::PlayerPreferences::pp;
    game::AdHandler* ads = game::AdHandler::ah;
    game::AchievementHandler* achievements = game::AchievementHandler::ah;
    h.LoadScene(scenes::kGameScene);
    h.Frame();
    EXPECT_EQ(game::PlayerPreferences::pp, profile);
    EXPECT_EQ(game::AdHandler::ah, ads);
    EXPECT_EQ(game::AchievementHandler::ah, achievements);
    // The surviving services keep their clients and do not start again.
    EXPECT_EQ(game::AdHandler::ah->rewardBasedVideo, &adverts);
    EXPECT_EQ(game::AchievementHandler::ah->client, &gameServices);
    EXPECT_EQ(gameServices.activations, 1);
    ASSERT_NE(game::GameUIManager::Instance, nullptr);
    EXPECT_EQ(game::GameUIManager::Instance->gameObject()->scene(), &h.scene());
    int profiles = 0;
    for (const auto& root : engine::SceneManager::persistentScene()->roots())
        if (root->name() == "PlayerPreferences" && !root->isDestroyed()) ++profiles;
    for (const auto& root : h.scene().roots())
        if (root->name() == "PlayerPreferences" && !root->isDestroyed()) ++profiles;
    EXPECT_EQ(profiles, 1);
}

}  // namespace

namespace {

engine::GameObject* Receiver(float x, float y) {
    return engine::Input::ReceiverAt({x, y});
}

TEST_F(GameSceneTest, TheSwipeStripStartsRightUnderTheTilesAndNeverTakesTheirPresses) {
    h.Advance(3.2f);
    engine::GameObject* strip = h.scene().Find("OverlayCanvas/SwipeArea");
    ASSERT_NE(strip, nullptr);
    for (int x = 0; x < 5; ++x) {
        const BoardTile* tile = GameBoardManager::instance->TileAt(x, 0);
        ASSERT_NE(tile, nullptr);
        const engine::Vec2 c = h.CanvasPointOf(tile->gameObject());
        // A tile is 176 canvas units; its lowest unit is still the tile, the next ones the strip.
        EXPECT_EQ(Receiver(c.x, c.y - 86), tile->gameObject()) << "column " << x;
        EXPECT_EQ(Receiver(c.x, c.y - 90), strip) << "column " << x;
        // A thumb's breadth of strip below the tiles.
        EXPECT_EQ(Receiver(c.x, c.y - 88 - 150), strip) << "column " << x;
    }
}

TEST_F(GameSceneTest, ASwipeWhileASpellAsksForConfirmationLeavesTheBoardAlone) {
    h.Advance(3.2f);
    auto swipe = [&] {
        h.PressCanvas({250, 470});
        h.DragToCanvas({850, 470}, 4);
        h.Release();
        h.Advance(1.5f);
    };
    h.Tap(h.scene().Find("OverlayCanvas/MainGamePanel/BotPanel/Flask"));
    h.Advance(0.2f);
    swipe();
    EXPECT_EQ(GameBoardManager::instance->boardRotation, game::E_BoardRotation::None);

    h.Tap(h.scene().Find("OverlayCanvas/ActionPanel/Frame/Rim/Fill/No"));
    h.Advance(0.2f);
    swipe();
    EXPECT_NE(GameBoardManager::instance->boardRotation, game::E_BoardRotation::None);
}

TEST_F(GameSceneTest, SpellButtonsShowTheirStock) {
    h.Advance(3.2f);
    game::PlayerPreferences::pp->actions = {1, 3, 12, 1};
    h.Frame();
    const char* buttons[4] = {"Potion", "Flask", "Scroll", "Annihilate"};
    for (int i = 0; i < 4; ++i) {
        const auto* count = h.scene()
                                .Find(std::string("OverlayCanvas/MainGamePanel/BotPanel/") + buttons[i] +
                                      "/Stock/Rim/Fill/Count")
                                ->GetComponent<engine::Text>();
        EXPECT_EQ(count->text,
                  std::to_string(game::PlayerPreferences::pp->actions[static_cast<std::size_t>(i)]))
            << buttons[i];
    }
}

}  // namespace
