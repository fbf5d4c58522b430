/*
 * Plays the menu controller through whole scene entries and checks the views, the story, the save
 * file and the scene changes that follow. A test first sets up the profile with MakeProfile if it
 * needs special values, then calls Enter, which loads the Menu scene and runs the controller's
 * Start, and then calls the controller's methods as buttons or story endings would. Fades and
 * scene loads need frames, so time is advanced before their results are read. The profile in
 * memory and the copy read back by Saved are compared separately, because several changes reach
 * the file later than the profile.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/runtime/Application.h"
#include "game/menu_scene/MenuHandler.h"
#include "game/menu_scene/MenuRig.h"

namespace game {
namespace {

using test::MenuRig;

// Looks through everything played since the last ClearPlayedClips. Callers clear the list just
// before the action, so that sounds from the scene entry are not counted.
bool Has(const std::vector<std::string>& clips, const std::string& clip) {
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

// ---- the scene entry ----

struct Entry {
    const char* name;
    // The first two flags are the profile's state before the entry; the fields after them are the
    // expected result.
    bool showMainMenu;
    bool expansion;
    // What the entry shows.
    bool mainShown;
    bool mapShown;
    const char* story;  // "" for none
    // Whether the expansion request is still pending in the profile afterwards.
    bool expansionAfter;
};

class MenuEntry : public ::testing::TestWithParam<Entry> {};

TEST_P(MenuEntry, ShowsTheMainMenuTheExpansionOrTheMap) {
    const Entry& e = GetParam();
    MenuRig rig;
    // The flags have to be in place before Enter, because the controller's Start decides what to
    // show from them.
    PlayerPreferences& pp = rig.MakeProfile();
    pp.showMainMenu = e.showMainMenu;
    pp.shouldShowExpansionAnim = e.expansion;
    // Any value other than a likely default will do; the level text below has to repeat it.
    pp.level = 7;
    rig.Enter();
    const MenuRig::Parts& p = rig.parts();

    EXPECT_EQ(MenuRig::Shown(p.main), e.mainShown);
    EXPECT_TRUE(MenuRig::Hidden(p.credits) && MenuRig::Hidden(p.gallery) && MenuRig::Hidden(p.rules) &&
                MenuRig::Hidden(p.quests));
    EXPECT_EQ(MenuRig::Shown(p.map), e.mapShown);
    EXPECT_EQ(rig.runner().RunningBlock(), e.story);
    // An entry uses up the main menu request, so the next one in the same run goes to the map or
    // the expansion.
    EXPECT_FALSE(pp.showMainMenu);
    EXPECT_EQ(pp.shouldShowExpansionAnim, e.expansionAfter);
    // While the expansion story runs the map is not shown yet, but currentCG already names it, so
    // this follows mainShown and not mapShown.
    EXPECT_EQ(rig.menu().currentCG, e.mainShown ? p.main : p.map);
    EXPECT_EQ(rig.menu().mapHandler, p.mapHandler);
    EXPECT_EQ(rig.menu().curLevel->text, "7");
    // A story hides the background picture; nothing else does.
    EXPECT_EQ(p.background->color.a, std::string(e.story).empty() ? 1.f : 0.f);
}

// The four rows are all combinations of the two flags. With both set, the main menu wins and
// expansionAfter stays true; with only the expansion set, its story runs and the flag is cleared.
INSTANTIATE_TEST_SUITE_P(Table, MenuEntry,
                         ::testing::Values(Entry{"FirstOfTheRun", true, false, true, false, "", false},
                                           // The main menu comes first; the request waits for the next entry.
                                           Entry{"MainMenuBeforeAPendingExpansion", true, true, true, false,
                                                 "", true},
                                           Entry{"Expansion", false, true, false, false, "expansion", false},
                                           Entry{"BackFromAVisit", false, false, false, true, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuEntryOrder, APendingExpansionPlaysAtTheNextEntryOnceAndEndsOnTheMap) {
    MenuRig rig;
    // The fresh profile also asks for the main menu, so it takes two entries before the expansion
    // plays. Both flags sit in the profile, which keeps its values while the scene is rebuilt.
    rig.MakeProfile().shouldShowExpansionAnim = true;
    rig.Enter();
    EXPECT_TRUE(MenuRig::Shown(rig.parts().main));

    rig.Enter();
    EXPECT_EQ(rig.runner().RunningBlock(), "expansion");
    // Every marker of an open location waits at scale 0 under the story.
    EXPECT_FLOAT_EQ(rig.parts().markers[0]->locationTR->localScale.x, 0);
    // Skipping still runs the block's ending, SwitchFromStoryToMap, which brings back the
    // background at once and fades the map in over the next quarter of a second.
    rig.runner().Skip();
    EXPECT_EQ(rig.parts().background->color, engine::Color::White());
    rig.h().Advance(0.3f);
    EXPECT_TRUE(MenuRig::Shown(rig.parts().map));
    EXPECT_EQ(rig.menu().currentCG, rig.parts().map);
    rig.h().Advance(2.0f);
    EXPECT_FLOAT_EQ(rig.parts().markers[0]->locationTR->localScale.x, 1) << "the markers came in";

    rig.Enter();
    EXPECT_FALSE(rig.runner().IsRunning());
    EXPECT_TRUE(MenuRig::Shown(rig.parts().map));
}

// ---- the map, the prologue ----

TEST(MenuToMap, ThePrologueComesOnTheFirstEntryOnly) {
    MenuRig rig;
    rig.Enter();
    MenuRig::Parts& p = rig.parts();
    rig.h().ClearPlayedClips();
    rig.menu().SwitchFromMenuToMap();
    EXPECT_TRUE(Has(rig.h().playedClips(), "flag"));
    EXPECT_EQ(rig.runner().RunningBlock(), "Prologue");
    EXPECT_TRUE(rig.profile().prologShown);
    EXPECT_FALSE(rig.Saved().prologShown) << "it reaches the file with the next save";
    EXPECT_EQ(p.background->color.a, 0);
    // Long enough for one fade of a quarter of a second; the 0.6 used further down covers a fade
    // out followed by a fade in.
    rig.h().Advance(0.3f);
    EXPECT_TRUE(MenuRig::Hidden(p.main));
    EXPECT_TRUE(MenuRig::Hidden(p.map)) << "the story is on its own until it ends";

    // The block has a single page, so moving on from it closes the view and runs the ending that
    // leads to the map.
    rig.runner().NextPage();  // the prologue's one page read
    EXPECT_EQ(rig.view.closes, 1);
    rig.h().Advance(0.3f);
    EXPECT_TRUE(MenuRig::Shown(p.map));

    rig.menu().SwitchFromMapToMenu();
    rig.h().Advance(0.6f);
    EXPECT_TRUE(MenuRig::Shown(p.main));
    EXPECT_EQ(rig.menu().currentCG, p.main);

    rig.menu().SwitchFromMenuToMap();
    EXPECT_FALSE(rig.runner().IsRunning());
    // The count is still the one page from the first time, so no second prologue was even started.
    EXPECT_EQ(rig.view.pages.size(), 1u);
    rig.h().Advance(0.6f);
    EXPECT_TRUE(MenuRig::Shown(p.map));
    EXPECT_TRUE(MenuRig::Hidden(p.main));
    // The markers animate in once the map is up.
    rig.h().Advance(2.0f);
    EXPECT_FLOAT_EQ(p.markers[0]->locationTR->localScale.x, 1);
}

TEST(MenuToMap, PlayGameShowsTheMapAtOnceWithoutAnimatingTheMarkers) {
    MenuRig rig;
    rig.Enter();
    rig.h().ClearPlayedClips();
    rig.menu().PlayGame();
    EXPECT_TRUE(Has(rig.h().playedClips(), "pageTurn"));
    // No frame passes between the call and these checks, so the switch cannot be using a fade.
    EXPECT_TRUE(MenuRig::Shown(rig.parts().map));
    EXPECT_TRUE(MenuRig::Hidden(rig.parts().main));
    EXPECT_EQ(rig.menu().currentCG, rig.parts().map);
    // Gives a delayed pop-in time to start; anim still at 0 shows that no sequence was ever made
    // for the marker.
    rig.h().Advance(2.0f);
    EXPECT_EQ(rig.parts().markers[0]->anim, 0u);
}

TEST(MenuToMap, AStoryTheContentLacksLogsOneLineAndReturnsToTheMap) {
    // Leaves the Prologue block out of the rig's story while the profile still calls for it on the
    // first trip to the map.
    MenuRig rig(false);
    rig.Enter();
    rig.menu().SwitchFromMenuToMap();
    EXPECT_EQ(rig.h().CountLogLine("The story has no block Prologue; back to the map"), 1);
    // The background is visible again although no story ran to restore it; otherwise the map would
    // open over a hidden picture.
    EXPECT_EQ(rig.parts().background->color, engine::Color::White());
    rig.h().Advance(0.3f);
    EXPECT_TRUE(MenuRig::Shown(rig.parts().map));
    EXPECT_TRUE(MenuRig::Hidden(rig.parts().main));
}

// ---- entering a location ----

TEST(LocationClicked, AFirstVisitTellsTheStoryWhichLeadsIntoTheGame) {
    MenuRig rig;
    rig.MakeProfile().showMainMenu = false;
    rig.Enter();
    rig.h().ClearPlayedClips();
    rig.menu().LocationClicked(0);

    PlayerPreferences& pp = rig.profile();
    EXPECT_TRUE(Has(rig.h().playedClips(), "pageTurn"));
    ASSERT_TRUE(pp.curLocation.has_value());
    // Compares addresses, not contents: the visit must refer to the profile's own entry, so that
    // progress written through it lands in the profile.
    EXPECT_EQ(pp.curLocation->locationData, &pp.locationData[0]);
    // The argument 0 is a zero-based index, while locationID in the content counts from one.
    EXPECT_EQ(pp.curLocation->locationInfo->locationID, 1);
    EXPECT_TRUE(pp.locationData[0].storyPlayed);
    EXPECT_FALSE(rig.Saved().locaitonData[0].storyPlayed) << "set after the click's save: leaving replays it";
    // Story index 0 is the prologue, so location 0 uses the name at index 1.
    EXPECT_EQ(rig.runner().RunningBlock(), "Ravenless");
    rig.h().Advance(0.3f);
    EXPECT_TRUE(MenuRig::Hidden(rig.parts().map));
    EXPECT_EQ(rig.activeScene(), "Menu");

    // This block ends in LoadGame, so skipping it asks for the Game scene; the change takes effect
    // in the next frame.
    rig.runner().Skip();
    rig.h().Frame();
    EXPECT_EQ(rig.activeScene(), "Game");
}

TEST(LocationClicked, AVisitedLocationLoadsTheGameAtOnceAndAFinishedRunStartsOver) {
    MenuRig rig;
    PlayerPreferences& pp = rig.MakeProfile();
    pp.showMainMenu = false;
    pp.locationData[8].storyPlayed = true;
    // Ten beaten enemies make a finished run, which the click resets to 0 before saving. The story
    // flag is kept, so the replay goes straight to the game.
    pp.locationData[8].maxEnemyDefeatedIndex = 10;
    rig.Enter();
    rig.menu().LocationClicked(8);
    EXPECT_FALSE(rig.runner().IsRunning());
    EXPECT_EQ(rig.Saved().locaitonData[8].maxEnemyDefeatedIndex, 0);
    EXPECT_TRUE(rig.Saved().locaitonData[8].storyPlayed);
    rig.h().Frame();
    EXPECT_EQ(rig.activeScene(), "Game");
    // Read after the scene change, to show that the chosen location survives it.
    EXPECT_EQ(PlayerPreferences::pp->curLocation->locationInfo->locationID, 9);
}

TEST(LocationClicked, ARunNotYetFinishedKeepsItsProgress) {
    MenuRig rig;
    PlayerPreferences& pp = rig.MakeProfile();
    pp.locationData[0].storyPlayed = true;
    // One below the ten that count as finished, so the saved value must stay 9.
    pp.locationData[0].maxEnemyDefeatedIndex = 9;
    rig.Enter();
    rig.menu().LocationClicked(0);
    EXPECT_EQ(rig.Saved().locaitonData[0].maxEnemyDefeatedIndex, 9);
}

// ---- fades ----

// A fade takes a quarter of a second at 60 frames a second (15 frames, the first at once);
// the view keeps taking touches until it is hidden.
TEST(Fades, AFadeOutTakesAQuarterOfASecondAndStaysInteractableToTheEnd) {
    MenuRig rig;
    rig.Enter();
    engine::CanvasGroup* main = rig.parts().main;
    rig.menu().StartSequence(rig.menu().FadeOutCG(main));
    // The first step is taken inside StartSequence: one frame at four units a second is 4/60, or
    // about 0.067. Twelve more frames make 13 steps and leave about 0.13, and three more take it
    // past the 15 steps it needs.
    EXPECT_NEAR(main->alpha, 1 - 4.f / 60.f, 1e-4);
    rig.h().Frames(12);
    EXPECT_GT(main->alpha, 0);
    EXPECT_LT(main->alpha, 0.25f);
    EXPECT_TRUE(main->interactable);
    rig.h().Frames(3);
    EXPECT_TRUE(MenuRig::Hidden(main));
}

TEST(Fades, ASwitchOfTwoViewsTakesHalfASecondAndLeavesCurrentAlone) {
    MenuRig rig;
    rig.Enter();
    MenuRig::Parts& p = rig.parts();
    rig.menu().ShowQuests();
    // The two fades run one after the other, 15 steps each. After 16 frames the first is over and
    // the second has just begun, after 28 it is still short of 30 steps, and after 31 it is done.
    rig.h().Frames(16);
    EXPECT_TRUE(MenuRig::Hidden(p.main));
    EXPECT_GT(p.quests->alpha, 0);
    EXPECT_FALSE(p.quests->interactable) << "not before it is fully in";
    rig.h().Frames(12);
    EXPECT_LT(p.quests->alpha, 1);
    rig.h().Frames(3);
    EXPECT_TRUE(MenuRig::Shown(p.quests));
    // Side views do not become the current view; currentCG stays on the main menu they return to.
    EXPECT_EQ(rig.menu().currentCG, p.main);
}

struct SideView {
    const char* name;
    void (MenuHandler::*show)();
    void (MenuHandler::*hide)();
    // A pointer to a member, because the table is built before any rig exists and Parts is filled
    // anew with each scene; the test applies it to the live parts.
    engine::CanvasGroup* MenuRig::Parts::*view;
    const char* showSound;  // "" for none
};

class SideViews : public ::testing::TestWithParam<SideView> {};

TEST_P(SideViews, OpenFromTheMainMenuAndCloseBackToIt) {
    const SideView& s = GetParam();
    MenuRig rig;
    rig.Enter();
    MenuRig::Parts& p = rig.parts();
    engine::CanvasGroup* view = p.*s.view;
    p.galleryPanel->ChangeLocation(2);  // a location page was left open
    ASSERT_FALSE(p.lorePage->activeSelf());
    rig.h().ClearPlayedClips();
    (rig.menu().*s.show)();
    // Both sides are compared as booleans, so a view without a sound fails if the flag clip plays.
    EXPECT_EQ(Has(rig.h().playedClips(), "flag"), std::string(s.showSound) == "flag");
    rig.h().Advance(0.6f);
    EXPECT_TRUE(MenuRig::Shown(view));
    EXPECT_TRUE(MenuRig::Hidden(p.main));
    rig.h().ClearPlayedClips();
    (rig.menu().*s.hide)();
    rig.h().Advance(0.6f);
    EXPECT_TRUE(MenuRig::Hidden(view));
    EXPECT_TRUE(MenuRig::Shown(p.main));
    EXPECT_TRUE(rig.h().playedClips().empty());
    EXPECT_EQ(rig.menu().currentCG, p.main);
    // Only opening the gallery brings the lore page back; the other three views must leave the
    // open location page alone.
    EXPECT_EQ(p.lorePage->activeSelf(), std::string(s.name) == "Gallery");
}

INSTANTIATE_TEST_SUITE_P(All, SideViews,
                         ::testing::Values(SideView{"Quests", &MenuHandler::ShowQuests,
                                                    &MenuHandler::HideQuests, &MenuRig::Parts::quests, ""},
                                           SideView{"Settings", &MenuHandler::ShowSettings,
                                                    &MenuHandler::HideSettings, &MenuRig::Parts::credits, ""},
                                           SideView{"Gallery", &MenuHandler::ShowGallery,
                                                    &MenuHandler::HideGallery, &MenuRig::Parts::gallery, ""},
                                           SideView{"Rules", &MenuHandler::ShowRules, &MenuHandler::HideRules,
                                                    &MenuRig::Parts::rules, "flag"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GalleryLore, TheLorePageIsAskedForAtEveryOpening) {
    MenuRig rig;
    rig.Enter();
    // Repeats with a different location page each time, so a reset that worked only on the first
    // opening would be caught.
    for (int i = 0; i < 3; ++i) {
        rig.parts().galleryPanel->ChangeLocation(i);
        ASSERT_FALSE(rig.parts().lorePage->activeSelf());
        rig.menu().ShowGallery();
        EXPECT_TRUE(rig.parts().lorePage->activeSelf()) << "opening " << i;
        rig.h().Advance(0.6f);
        rig.menu().HideGallery();
        rig.h().Advance(0.6f);
    }
}

// ---- leaving, developer unlock, names ----

TEST(ExitGame, SavesThenQuits) {
    MenuRig rig;
    rig.Enter();
    rig.menu().SwitchFromMenuToMap();  // prologShown, not yet saved
    // Checked before the call as well, so the later true has to come from ExitGame and not from an
    // earlier request.
    EXPECT_FALSE(engine::Application::quitRequested());
    rig.menu().ExitGame();
    EXPECT_TRUE(rig.Saved().prologShown);
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST(UnlockAllLocations, OpensEveryLocationWithoutSaving) {
    MenuRig rig;
    rig.Enter();
    rig.menu().UnlockAllLocations();
    for (const LocationData& d : rig.profile().locationData) EXPECT_TRUE(d.locationUnlocked);
    // Location 3 is closed in a new profile, so the file still holding false shows that the unlock
    // stays in memory until something saves.
    EXPECT_FALSE(rig.Saved().locaitonData[3].locationUnlocked);
}

TEST(StoryNames, OneBlockPerIndexAndAnErrorBeyond) {
    const char* expected[] = {"Prologue",    "Ravenless", "unkept",     "oldshoes", "windmill", "ininn",
                              "trollbridge", "towers",    "lighthouse", "forest",   "castle"};
    for (int i = 0; i < MenuHandler::kStoryCount; ++i) EXPECT_EQ(MenuHandler::GetStoryName(i), expected[i]);
    // The values -1 and 11 lie just outside the valid indexes 0 to 10. The exact message is
    // compared, so the rejected index has to appear in it.
    for (int bad : {-1, 11, 100}) {
        try {
            MenuHandler::GetStoryName(bad);
            FAIL() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), "Location index " + std::to_string(bad) + " is out of range");
        }
    }
}

}  // namespace
}  // namespace game
