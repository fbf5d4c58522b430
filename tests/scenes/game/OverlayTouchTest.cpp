// Whatever lies over the battle keeps the touches meant for it: a finger that presses, drags and
// lets go over the tiles or along the swipe strip under a card, a question, a panel, the result, the
// level-up or a chest changes nothing on the board.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameSceneRig.h"
#include "engine/core/GameObject.h"
#include "game/battle/MainGameManager.h"
#include "game/battle/Player.h"
#include "game/core/GameData.h"
#include "game/core/GameResult.h"
#include "game/core/PlayerPreferences.h"
#include "game/game_scene/BattleHints.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/WinLooseHandler.h"
#include "game/rewards/LevelUpPanel.h"
#include "game/rewards/RewardPanel.h"

namespace {

using game::BattleHints;
using game::GameBoardManager;
using scenetest::GameSceneTest;
using testsupport::LongestChain;

// What the board is: its model, its turn, its chain, the player's health.
struct BoardState {
    // Holds a single string for the whole board, and PrintTo reads tiles[0], so it must never be
    // empty.
    std::vector<std::string> tiles;
    game::E_BoardRotation rotation;
    bool turning;
    // Only the length of the connected chain is kept, not which tiles are in it.
    std::size_t chain;
    int health;
    // Compares member by member, which is what lets EXPECT_EQ set two snapshots against each
    // other.
    friend bool operator==(const BoardState&, const BoardState&) = default;
};

// Writes one character per cell, highest y first and x rising, so a tile that moves, changes or
// vanishes alters the string. Ids wrap at 26: id 1 and id 27 both give 'b'. An empty cell gives
// '.'.
std::string Letters(const GameBoardManager& b) {
    std::string s;
    for (int y = GameBoardManager::BOARD_SIZE - 1; y >= 0; --y)
        for (int x = 0; x < GameBoardManager::BOARD_SIZE; ++x) {
            const game::BoardTile* t = b.TileAt(x, y);
            s += t ? static_cast<char>('a' + t->id % 26) : '.';
        }
    return s;
}

// Copies everything out of the live board, so the result stays as it was while play goes on. The
// board must already have its player, which is dereferenced here.
BoardState StateOf(const GameBoardManager& b) {
    return {
        {Letters(b)}, b.boardRotation, b.rotateAnimRunning, b.connectedList.size(), b.player->GetHealth()};
}

// GoogleTest finds this by argument-dependent lookup and uses it to print both states when a
// comparison fails.
void PrintTo(const BoardState& s, std::ostream* os) {
    *os << s.tiles[0] << " turn " << static_cast<int>(s.rotation) << (s.turning ? " turning" : "")
        << " chain " << s.chain << " health " << s.health;
}

enum class Gesture { ChainOnTiles, SwipeOnStrip };

// The name does double duty: Open matches on it, and the test's own name is built from it.
struct OverlayCase {
    const char* name;
    Gesture gesture;
};

class OverlayTouchTest : public GameSceneTest, public ::testing::WithParamInterface<OverlayCase> {
  protected:
    game::GameUIManager& ui() { return *game::GameUIManager::Instance; }

    // The text must match an entry of kOverlays exactly, as an unmatched name opens nothing and
    // only lets time pass.
    void Open(const std::string& overlay) {
        if (overlay == "hint card") return;  // up as the tiles arrive in a first battle
        if (overlay == "spell question")
            game::MainGameManager::Instance->ShowActionMenu(game::E_ActionType::Heal);
        if (overlay == "item panel")
            game::MainGameManager::Instance->ShowEquippedItem(game::E_Equipment::Sword);
        if (overlay == "result screen") {
            ui().winLooseHandler->Initialise(game::E_PlayerType::Enemy, game::GameResult{});
            ui().winLooseHandler->Show();
        }
        if (overlay == "level-up panel") {
            ui().lvlUpPanel->Initialise(*ui().gameData);
            ui().lvlUpPanel->Show();
        }
        if (overlay == "chest") {
            // Replaces whatever the visit had with one Potion, before the panel is initialised
            // from the same game data.
            ui().gameData->rewards = {game::DungeonReward{game::E_Equipment::Potion}};
            ui().rewardPanel->Initialise(*ui().gameData);
            ui().rewardPanel->Show();
        }
        h.Advance(1.2f);  // the overlays that slide or fade in have arrived
    }

    // A failed ASSERT here leaves only this method; the test is marked failed but its body still
    // runs on to the comparison.
    void Play(Gesture g) {
        if (g == Gesture::ChainOnTiles) {
            const std::vector<game::BoardTile*> chain = LongestChain(*GameBoardManager::instance);
            ASSERT_GE(chain.size(), 3u);
            h.PressOn(chain.front()->gameObject());
            // Starts at 1 because the press already landed on the chain's first tile.
            for (std::size_t i = 1; i < chain.size(); ++i) h.DragOnto(chain[i]->gameObject(), 3);
            h.Release();
        } else {
            const engine::Vec2 strip = h.CanvasPointOf(Find("SwipeArea"));
            // A level swipe of 600 canvas units, from 300 left of the strip's point to 300 right
            // of it.
            h.PressCanvas({strip.x - 300, strip.y});
            h.DragToCanvas({strip.x + 300, strip.y}, 10);
            h.Release();
        }
        h.Advance(1.5f);  // a turn would have run, a refill begun
    }
};

const char* const kOverlays[] = {"hint card",     "spell question", "item panel",
                                 "result screen", "level-up panel", "chest"};

TEST_P(OverlayTouchTest, APressAndDragUnderItChangesNothingOnTheBoard) {
    const OverlayCase c = GetParam();
    const bool hint = std::string(c.name) == "hint card";
    // Has to be set before the walk into battle, since the card comes up as the tiles arrive.
    teach = hint;  // only the hint's own case teaches
    WalkIntoTheFirstBattle();
    h.Frame();
    auto* hints = Find("BattleHints")->GetComponent<BattleHints>();
    // Makes sure that in the other cases no hint card is up to take the touches in the overlay's
    // place.
    ASSERT_EQ(hints->shown().has_value(), hint);
    Open(c.name);
    // Taken after the overlay is open, so anything the opening itself changes is not blamed on the
    // gesture.
    const BoardState before = StateOf(*GameBoardManager::instance);
    Play(c.gesture);
    EXPECT_EQ(StateOf(*GameBoardManager::instance), before);
    if (hint) {
        EXPECT_EQ(hints->shown(), std::nullopt) << "the tap closed the card, and did only that";
    }
}

// Pairs each overlay with both gestures: 6 overlays give 12 cases.
std::vector<OverlayCase> AllCases() {
    std::vector<OverlayCase> cases;
    for (const char* o : kOverlays)
        for (Gesture g : {Gesture::ChainOnTiles, Gesture::SwipeOnStrip}) cases.push_back({o, g});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Overlays, OverlayTouchTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<OverlayCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "level-up panel" becomes "level_up_panel_tiles" or
                             // "level_up_panel_strip"; the suffix keeps the two names unique.
                             for (char& ch : name)
                                 if (ch == ' ' || ch == '-') ch = '_';
                             return name +
                                    (info.param.gesture == Gesture::ChainOnTiles ? "_tiles" : "_strip");
                         });

}  // namespace
