#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ArtCatalog.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/BoardTemplates.h"
#include "game/board/BoardTile.h"
#include "game/board/TileSymbols.h"
#include "game/core/LocalOptions.h"
#include "game/game_scene/BattleHints.h"
#include "game/menu_scene/RulesPanel.h"
#include "scenes/menu/RulesViewLayout.h"
#include "scenes/menu/SideViewRig.h"

namespace scenes {
namespace {

using test::SideViewRig;

struct RulesViewTest : ::testing::Test {
    RulesView view;
    SideViewRig rig{[this](engine::GameObject* canvas) {
        view = BuildRulesView(canvas);
        return view.group;
    }};
    testsupport::Harness h{1, test::kViewScene};

    std::vector<bool> Shown() const {
        return {view.panel->rulesPageOne->activeSelf(), view.panel->rulesPageTwo->activeSelf(),
                view.panel->rulesPageThree->activeSelf()};
    }
    // Pages count from 1 and the buttons from 0, so page 3 taps pageButtons[2].
    void TapPage(int page) { h.Tap(view.pageButtons[page - 1]->gameObject()); }

    static engine::GameObject* Named(engine::GameObject* o, const std::string& name) {
        if (o->name() == name) return o;
        for (int i = 0; i < o->childCount(); ++i)
            if (engine::GameObject* found = Named(o->child(i), name)) return found;
        return nullptr;
    }
    // Every label of the view whose text holds `words`.
    std::vector<std::string> TextsWith(const std::string& words) {
        std::vector<std::string> found;
        Collect(view.group->gameObject(), words, found);
        return found;
    }
    static void Collect(engine::GameObject* o, const std::string& words, std::vector<std::string>& found) {
        if (const auto* t = o->GetComponent<engine::Text>(); t && t->text.find(words) != std::string::npos)
            found.push_back(t->text);
        for (int i = 0; i < o->childCount(); ++i) Collect(o->child(i), words, found);
    }
};

// A swipe across the tiles drags a chain; the board turns for a swipe on the strip under it.
TEST_F(RulesViewTest, TheTurnIsASwipeAlongTheStripUnderTheBoard) {
    h.Frame();
    const std::vector<std::string> swipe = TextsWith("Swipe");
    ASSERT_EQ(swipe.size(), 1u);
    EXPECT_NE(swipe[0].find("along the strip under the board"), std::string::npos) << swipe[0];
    EXPECT_EQ(swipe[0].find("across the board"), std::string::npos) << swipe[0];
    EXPECT_NE(swipe[0].find("drags a chain"), std::string::npos) << swipe[0];
}

// The chains' sample tiles are drawn as a board tile of the same colour draws itself, symbol and
// tint, with the symbols on and off.
TEST_F(RulesViewTest, TheSampleTilesLookLikeTheBoardsTiles) {
    const game::BoardRig board = game::BuildBoardRig(nullptr);
    game::BoardTile* tile = game::MakeBoardTile(board.board);
    const engine::Color samples[] = {game::NormalTileColours().front().color, engine::Color::White(),
                                     engine::Color::Black()};
    for (const bool symbolsOn : {true, false}) {
        SCOPED_TRACE(symbolsOn ? "symbols on" : "symbols off");
        game::LocalOptions::Get().SetTileSymbols(symbolsOn);
        h.Frame();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const engine::GameObject* figure =
                Named(view.panel->rulesPageOne, "ChainsFigure" + std::to_string(i));
            ASSERT_NE(figure, nullptr);
            const auto* image = figure->GetComponent<engine::Image>();
            tile->ChangeColor(samples[i]);
            ASSERT_NE(tile->sr->sprite, nullptr);
            ASSERT_NE(image->sprite, nullptr);
            // The board draws the sign apart from its plate; the sample is the whole tile.
            EXPECT_EQ(engine::ArtCatalog::BarePath(image->sprite->path()), tile->sr->sprite->path());
            EXPECT_EQ(image->color, tile->sr->color);
        }
    }
    // The red sample is the board's flame while symbols are on, not the plain tile.
    game::LocalOptions::Get().SetTileSymbols(true);
    h.Frame();
    const auto* red = Named(view.panel->rulesPageOne, "ChainsFigure0")->GetComponent<engine::Image>();
    EXPECT_EQ(engine::ArtCatalog::BarePath(red->sprite->path()), tile->symbols.For(samples[0])->path());
    EXPECT_NE(engine::ArtCatalog::BarePath(red->sprite->path()), tile->defaultTile->path());
}

TEST_F(RulesViewTest, ThePageButtonsShowTheirPage) {
    h.Frame();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    const struct {
        int page;
        std::vector<bool> shown;
    } taps[] = {{3, {false, false, true}}, {2, {false, true, false}}, {1, {true, false, false}}};
    for (const auto& t : taps) {
        TapPage(t.page);
        EXPECT_EQ(Shown(), t.shown) << "page " << t.page;
    }
    // No button asks for these, but any page number past the first two is the third.
    for (int page : {0, 7}) {
        view.panel->SwitchToPage(page);
        EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true})) << page;
    }
}

TEST_F(RulesViewTest, ThePageStaysWhileTheMenuLastsAndIsPageOneWhenItIsEnteredAgain) {
    h.Frame();
    TapPage(2);
    // Show changes only the canvas group, so the page objects keep their active state while the
    // view is hidden.
    rig.Show(false);
    h.Frames(3);
    rig.Show(true);
    h.Frame();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    h.LoadScene(test::kViewScene);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

// Page one offers the battle hints again: each unshown, for the next battle, and its words say so.
TEST_F(RulesViewTest, PageOneOffersTheBattleHintsAgain) {
    using game::BattleHints;
    game::LocalOptions& options = game::LocalOptions::Get();
    // With each flag set beforehand, finding it false later can only come from the tap.
    for (int i = 0; i < BattleHints::kHintCount; ++i)
        options.SetFlag(BattleHints::FlagName(static_cast<BattleHints::Hint>(i)), true);
    h.Frame();
    const engine::Text* words = view.hintsAgain->gameObject()->child(0)->GetComponent<engine::Text>();
    EXPECT_EQ(words->text, game::RulesPanel::kHintsOffer);
    h.Tap(view.hintsAgain->gameObject());
    EXPECT_EQ(words->text, game::RulesPanel::kHintsPromised);
    // The second argument is the opposite of the value expected, here and for kAgainFlag below, so
    // an answer that merely echoed it would fail.
    for (int i = 0; i < BattleHints::kHintCount; ++i)
        EXPECT_FALSE(options.Flag(BattleHints::FlagName(static_cast<BattleHints::Hint>(i)), true)) << i;
    EXPECT_TRUE(options.Flag(BattleHints::kAgainFlag, false));
    // Entering the menu again, the view still says the hints are coming.
    h.LoadScene(test::kViewScene);
    h.Frame();
    // Looked up afresh, because words still points into the scene that was loaded before.
    EXPECT_EQ(view.hintsAgain->gameObject()->child(0)->GetComponent<engine::Text>()->text,
              game::RulesPanel::kHintsPromised);
}

TEST_F(RulesViewTest, EachPageShowsItsOwnTextOnly) {
    h.Frame();
    for (int page = 1; page <= 3; ++page) {
        TapPage(page);
        h.Frame();
        int headings = 0;
        for (const char* heading :
             {"Chains", "The creature's strike", "Spells", "The turn", "Rooms", "Chests"})
            headings += SideViewRig::Drawn(h, heading);
        EXPECT_EQ(headings, 2) << "page " << page;
        EXPECT_TRUE(SideViewRig::Drawn(h, "page " + std::to_string(page) + " of 3"));
    }
}

}  // namespace
}  // namespace scenes
