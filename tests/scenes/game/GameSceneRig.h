#pragma once
// The Game scene booted headless with local clients, and what a test's finger does in it: walk from
// the title card into the first battle, drag the longest chain, tap single tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clients/adverts/LocalRewardedAdClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"
#include "game/core/LocalOptions.h"
#include "game/game_scene/BattleHints.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"
#include "support/clients/FakeGameServicesClient.h"
#include "support/game/BoardPlay.h"

namespace scenetest {

using game::BoardTile;
using game::GameBoardManager;
using testsupport::LongestChain;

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

    engine::GameObject* Find(const std::string& path) { return h.scene().Find("OverlayCanvas/" + path); }
    bool Shown(const std::string& panel) {
        return Find(panel)->GetComponent<engine::CanvasGroup>()->alpha == 1.0f;
    }

    // Whether the first battle teaches. A hint card takes every touch while it shows, so a test of
    // something else plays with the hints already read.
    bool teach = false;
    void ReadAllHints() {
        for (int i = 0; i < game::BattleHints::kHintCount; ++i)
            game::LocalOptions::Get().SetFlag(
                game::BattleHints::FlagName(static_cast<game::BattleHints::Hint>(i)), true);
    }

    // From the title card through the first room into its battle, with the room's chest roll
    // scripted to find nothing; returns once the board has its tiles.
    void WalkIntoTheFirstBattle() {
        if (!teach) ReadAllHints();
        h.Frame();
        ASSERT_TRUE(Shown("LocationPanel"));
        ASSERT_TRUE(h.RunUntil([&] { return Find("LocationPanel/SetOff")->activeSelf(); }, 3));
        h.Tap(Find("LocationPanel/SetOff"));
        ASSERT_TRUE(Shown("DungeonPanel"));
        ASSERT_TRUE(h.RunUntil([&] { return Find("DungeonPanel/Enter")->activeSelf(); }, 5));
        h.ScriptInts({10});
        h.Tap(Find("DungeonPanel/Enter"));
        ASSERT_FALSE(Shown("DungeonPanel"));
        h.Advance(3.2f);
        ASSERT_EQ(GameBoardManager::instance->TilesOnBoard(), 25);
    }

    // Drags the longest chain on the board with a finger and lets go.
    void PlayChain() {
        std::vector<BoardTile*> chain = LongestChain(*GameBoardManager::instance);
        ASSERT_FALSE(chain.empty());
        h.PressOn(chain.front()->gameObject());
        for (std::size_t i = 1; i < chain.size(); ++i) h.DragOnto(chain[i]->gameObject(), 3);
        h.Release();
    }

    // Taps the lowest tile of the first column that has one: a one-tile chain.
    void TapOneTile() {
        const GameBoardManager& board = *GameBoardManager::instance;
        for (int x = 0; x < GameBoardManager::BOARD_SIZE; ++x)
            for (int y = 0; y < GameBoardManager::BOARD_SIZE; ++y)
                if (const BoardTile* tile = board.TileAt(x, y)) {
                    h.Tap(tile->gameObject());
                    return;
                }
        ADD_FAILURE() << "no tile left to tap";
    }
};

}  // namespace scenetest
