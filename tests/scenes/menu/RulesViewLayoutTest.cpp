/*
 * Taps through the three rules pages of a view built by SideViewRig and reads back which page
 * objects are active and which texts were drawn. The fixture's rig registers a scene whose builder
 * fills the view, and the harness then boots into that scene, so the view has its pointers before
 * a test body runs. Loading the scene again runs the builder again and replaces those pointers.
 * The hints test also goes through the LocalOptions singleton, which it fills with known flags
 * before the first frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/LocalOptions.h"
#include "game/game_scene/BattleHints.h"
#include "game/menu_scene/RulesPanel.h"
#include "scenes/menu/RulesViewLayout.h"
#include "scenes/menu/SideViewRig.h"

namespace scenes {
namespace {

using test::SideViewRig;

// Member order matters: the rig must register the scene before the harness boots into it, and the
// builder writes into the view declared above both.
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
};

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
