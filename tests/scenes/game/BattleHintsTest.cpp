// The first battle of a new profile teaches: its hints come one at a time, each at its moment, are
// shown once, and can be asked for again.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameSceneRig.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/battle/Player.h"
#include "game/core/LocalOptions.h"
#include "game/core/PlayerPreferences.h"
#include "game/game_scene/BattleHints.h"

namespace {

using game::BattleHints;
using game::GameBoardManager;
using Hint = game::BattleHints::Hint;
using scenetest::GameSceneTest;
using testsupport::LongestChain;

class BattleHintsTest : public GameSceneTest {
  protected:
    BattleHintsTest() { teach = true; }
    BattleHints* Hints() { return Find("BattleHints")->GetComponent<BattleHints>(); }
    bool CardShown() { return Find("BattleHints")->GetComponent<engine::CanvasGroup>()->alpha == 1.0f; }
    const std::string& Words() {
        return Find("BattleHints/Rim/Fill/Words")->GetComponent<engine::Text>()->text;
    }
    void TapCard() { h.Tap(Find("BattleHints")); }
    void Tap() {
        TapOneTile();
        h.Advance(0.8f);
    }
    // The options file as it lies beside the save.
    nlohmann::json OptionsOnDisk() {
        std::ifstream in(h.dataPath() + "/options.json");
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
    }
    // The hint on show, with its card, words and outline agreeing; checked at every step.
    std::optional<Hint> Showing() {
        const std::optional<Hint> s = Hints()->shown();
        EXPECT_EQ(CardShown(), s.has_value());
        const char* outlines[] = {"HintTiles", "HintHealth", "HintTileCount", "HintSwipe", "HintSpells"};
        for (int i = 0; i < BattleHints::kHintCount; ++i)
            EXPECT_EQ(Find(outlines[i])->activeSelf(), s == static_cast<Hint>(i)) << outlines[i];
        if (s) {
            EXPECT_EQ(Words(), BattleHints::Words(*s, GameBoardManager::instance->numberOfVisibleTiles));
        }
        return s;
    }
};

TEST_F(BattleHintsTest, TheHintsComeOneAtATimeEachAtItsMoment) {
    WalkIntoTheFirstBattle();
    h.Frame();
    EXPECT_TRUE(Hints()->teaching());
    EXPECT_EQ(Showing(), Hint::Drag) << "as the tiles arrive";
    ASSERT_GE(LongestChain(*GameBoardManager::instance).size(), 3u) << "a board with a chain to drag";
    TapCard();
    h.Advance(1.0f);
    EXPECT_EQ(Showing(), std::nullopt) << "nothing else is due before the first chain";

    Tap();  // the creature strikes back, and the board keeps a tile fewer
    EXPECT_EQ(Showing(), Hint::ShortChain);
    TapCard();
    h.Frame();
    EXPECT_EQ(Showing(), std::nullopt) << "a moment between two hints";
    h.Advance(BattleHints::kGapSeconds);
    EXPECT_EQ(Showing(), Hint::TileCount);
    EXPECT_NE(Words().find("24 left"), std::string::npos) << Words();
    GameBoardManager& board = *GameBoardManager::instance;
    board.numberOfVisibleTiles -= 1;  // as a chain that resolves while the card comes up
    h.Frame();
    EXPECT_NE(Words().find("23 left"), std::string::npos) << "the count follows the board";
    board.numberOfVisibleTiles += 1;
    h.Frame();
    TapOneTile();  // the tap only closes the card
    EXPECT_EQ(Showing(), std::nullopt);
    EXPECT_EQ(board.numberOfVisibleTiles, 24);
    h.Advance(BattleHints::kGapSeconds + 0.1f);
    EXPECT_EQ(Showing(), Hint::Swipe) << "by the second chain (one real, one as if)";
    TapCard();
    Tap();
    EXPECT_EQ(Showing(), std::nullopt);
    Tap();
    EXPECT_EQ(Showing(), Hint::Spells) << "by the fourth chain";
    TapCard();
    for (int i = 0; i < 3; ++i) {
        Tap();
        EXPECT_EQ(Showing(), std::nullopt) << "each hint once";
    }

    const nlohmann::json saved = OptionsOnDisk();
    for (int i = 0; i < BattleHints::kHintCount; ++i)
        EXPECT_EQ(saved.value(BattleHints::FlagName(static_cast<Hint>(i)), false), true) << i;
}

// A hint stays until it is closed; a tap anywhere closes it and does nothing else, and only then is
// it read. The hints that came due meanwhile follow in their order, each waiting its turn.
TEST_F(BattleHintsTest, AHintStaysUntilClosedAndTheNextWaitsItsTurn) {
    WalkIntoTheFirstBattle();
    h.Frame();
    ASSERT_EQ(Showing(), Hint::Drag);
    h.Advance(20);
    EXPECT_EQ(Showing(), Hint::Drag) << "no hint goes by itself";
    EXPECT_FALSE(game::LocalOptions::Get().Flag(BattleHints::FlagName(Hint::Drag), false)) << "not read yet";
    GameBoardManager& board = *GameBoardManager::instance;
    const int health = board.player->GetHealth();
    Tap();  // on a tile
    EXPECT_EQ(Showing(), std::nullopt);
    EXPECT_TRUE(game::LocalOptions::Get().Flag(BattleHints::FlagName(Hint::Drag), false));
    EXPECT_EQ(board.numberOfVisibleTiles, 25) << "no chain began under the card";
    EXPECT_EQ(board.player->GetHealth(), health);

    Tap();  // a one-tile chain: the short chain's hint and the tile count's come due together
    ASSERT_EQ(Showing(), Hint::ShortChain);
    h.Advance(20);
    EXPECT_EQ(Showing(), Hint::ShortChain) << "the tile count waits";
    EXPECT_FALSE(game::LocalOptions::Get().Flag(BattleHints::FlagName(Hint::TileCount), false));
    h.TapCanvas({60, 60});  // far from the card
    EXPECT_EQ(Showing(), std::nullopt);
    h.Advance(BattleHints::kGapSeconds);
    EXPECT_EQ(Showing(), Hint::TileCount);
    EXPECT_EQ(board.numberOfVisibleTiles, 24);
}

// A hint the battle takes away before it is closed has not been read: it is not marked.
TEST_F(BattleHintsTest, AHintStillUpWhenTheBattleEndsIsNotMarkedShown) {
    WalkIntoTheFirstBattle();
    h.Frame();
    TapCard();
    Tap();
    ASSERT_EQ(Showing(), Hint::ShortChain);
    GameBoardManager::instance->GameEnded();
    h.Frame();
    EXPECT_EQ(Showing(), std::nullopt) << "the card goes with the battle";
    game::LocalOptions& options = game::LocalOptions::Get();
    EXPECT_TRUE(options.Flag(BattleHints::FlagName(Hint::Drag), false));
    EXPECT_FALSE(options.Flag(BattleHints::FlagName(Hint::ShortChain), false));
    EXPECT_FALSE(options.Flag(BattleHints::FlagName(Hint::TileCount), false)) << "due, never seen";
}

// A hint that comes due while a finger is down waits for it to lift: a press that enters a tile of
// another colour resolves its one-tile chain at once, with the finger still on the board.
TEST_F(BattleHintsTest, AHintWaitsForTheFingerToLift) {
    WalkIntoTheFirstBattle();
    h.Frame();
    TapCard();
    h.Advance(1.0f);
    const GameBoardManager& board = *GameBoardManager::instance;
    const game::BoardTile *from = nullptr, *into = nullptr;
    for (int x = 0; x + 1 < GameBoardManager::BOARD_SIZE && !into; ++x)
        for (int y = 0; y < GameBoardManager::BOARD_SIZE && !into; ++y) {
            const game::BoardTile *a = board.TileAt(x, y), *b = board.TileAt(x + 1, y);
            if (a && b && !(a->Color() == b->Color())) from = a, into = b;
        }
    ASSERT_NE(into, nullptr);
    h.PressOn(from->gameObject());
    h.DragOnto(into->gameObject(), 3);
    ASSERT_EQ(board.numberOfVisibleTiles, 24) << "the chain resolved under the finger";
    h.Advance(1.0f);
    EXPECT_EQ(Showing(), std::nullopt) << "not while the finger is down";
    h.Release();
    h.Frame();
    EXPECT_EQ(Showing(), Hint::ShortChain);
}

// A board with no chain of three left is the swipe's moment, before any second chain.
TEST_F(BattleHintsTest, TheSwipeHintComesWhenNoChainOfThreeIsLeft) {
    WalkIntoTheFirstBattle();
    h.Frame();
    TapCard();
    GameBoardManager& board = *GameBoardManager::instance;
    // No two neighbours share a colour: (x + 2y) mod 4 differs by 1, 2 or 3 between them.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) board.TileAt(x, y)->ChangeColor(board.GetColor((x + 2 * y) % 4));
    ASSERT_LT(LongestChain(board).size(), 3u);
    h.Advance(BattleHints::kGapSeconds + 0.1f);
    EXPECT_EQ(Showing(), Hint::Swipe);
}

// A hint shown in an earlier run stays shown; a profile that has fought before is not taught.
TEST_F(BattleHintsTest, ShownHintsAndOldProfilesAreLeftAlone) {
    struct Case {
        const char* name;
        int battlesFought;
        bool dragShownBefore;
        std::optional<Hint> first;
    };
    for (const Case c : {Case{"new profile, the drag hint read before", 0, true, Hint::ShortChain},
                         Case{"a profile that has fought", 4, false, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        game::PlayerPreferences::pp->enemiesEncountered = c.battlesFought;
        game::LocalOptions::Get().SetFlag(BattleHints::FlagName(Hint::Drag), c.dragShownBefore);
        WalkIntoTheFirstBattle();
        h.Frame();
        EXPECT_EQ(Showing(), std::nullopt);
        Tap();
        EXPECT_EQ(Showing(), c.first);
        EXPECT_EQ(Hints()->teaching(), c.battlesFought == 0);
        h.LoadScene(scenes::kGameScene);
    }
}

// The rules view's offer: every hint again, in the next battle whatever the profile, and only then.
TEST_F(BattleHintsTest, AskedForAgainTheNextBattleTeachesAndTheOneAfterDoesNot) {
    game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    pp.enemiesEncountered = 4;
    pp.enemiesSlain = 4;
    game::LocalOptions::Get().SetFlag(BattleHints::FlagName(Hint::Drag), true);
    BattleHints::ShowAgain();
    EXPECT_EQ(OptionsOnDisk().value(BattleHints::kAgainFlag, false), true);

    WalkIntoTheFirstBattle();
    h.Frame();
    EXPECT_EQ(Showing(), Hint::Drag);
    int taps = 0;
    while (!ResultShown() && taps++ < 40) Tap();  // single tiles lose the battle; a tap closes each card
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(Showing(), std::nullopt) << "the card goes with the battle";
    EXPECT_EQ(OptionsOnDisk().value(BattleHints::kAgainFlag, true), false);

    h.Advance(0.5f);
    h.Tap(Find("WinLooseHandler/Continue"));
    ASSERT_TRUE(h.RunUntil([&] { return Find("DungeonPanel/Enter")->activeSelf(); }, 5));
    h.ScriptInts({10});
    h.Tap(Find("DungeonPanel/Enter"));
    h.Advance(3.2f);
    ASSERT_EQ(GameBoardManager::instance->TilesOnBoard(), 25);
    EXPECT_FALSE(Hints()->teaching());
    Tap();
    EXPECT_EQ(Showing(), std::nullopt);
}

}  // namespace
