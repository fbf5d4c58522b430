/*
 * Builds the quests view inside a simulated scene and checks what the player would see and be able
 * to do there. Each fixture's rig holds a builder that creates the view on a canvas and stores it
 * in the fixture, while the harness advances frames and sends taps and drags. Tests set flags and
 * counters in the shared profile first, run a frame so the view and services pick them up, then
 * read colours, texts or call counts. One fixture uses the rig's fake services and counts list
 * openings; the other passes in a local client and reads the overlay it draws.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "clients/game_services/LocalGameServicesClient.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/achievements/AchievementHandler.h"
#include "game/achievements/QuestItem.h"
#include "game/achievements/QuestPanel.h"
#include "game/core/Settings.h"
#include "scenes/menu/QuestsViewLayout.h"
#include "scenes/menu/SideViewRig.h"
#include "support/TempDir.h"

namespace scenes {
namespace {

using test::SideViewRig;

// The quests view with the fake game-services client, or with another client given.
struct QuestsViewTest : ::testing::Test {
    // Declared ahead of the rig because the rig's builder assigns to it. Members are initialised
    // in declaration order, so the view already exists whenever the builder runs.
    QuestsView view;
    SideViewRig rig{[this](engine::GameObject* canvas) {
        view = BuildQuestsView(canvas);
        return view.group;
    }};
    testsupport::Harness h{1, test::kViewScene};

    engine::GameObject* holder() const { return view.panel->questHolder->gameObject(); }
    // Entry numbers start at 1 while children start at 0, so entry 72 is child 71.
    game::QuestItem* Entry(int number) const {
        return holder()->child(number - 1)->GetComponent<game::QuestItem>();
    }
    // Full looks at alpha alone, whereas Faded compares whole colours: white at half alpha for the
    // picture, black at half for the text. An entry whose picture and text disagree is neither.
    bool Full(int number) const {
        const game::QuestItem* e = Entry(number);
        return e->questImage->color.a == 1 && e->questDescription->color.a == 1;
    }
    bool Faded(int number) const {
        const game::QuestItem* e = Entry(number);
        return e->questImage->color == engine::Color{1, 1, 1, 0.5f} &&
               e->questDescription->color == engine::Color{0, 0, 0, 0.5f};
    }
    // The entries drawn at full strength, by number, once the menu comes up with `earned`.
    std::set<int> FullWith(const std::vector<int>& earned) {
        // The scene's first frame runs the services' start-up checks; the new list starts after it.
        h.LoadScene(test::kViewScene);
        // The profile is reached statically and outlives the scene load, so flags from the
        // previous call are cleared before the new ones are set. Both steps must come before the
        // frame below, in which the list starts and reads them.
        SideViewRig::profile().achievements = {};
        for (int i : earned) SideViewRig::profile().achievements[static_cast<std::size_t>(i)] = true;
        h.Frame();
        std::set<int> full;
        for (int n = 1; n <= holder()->childCount(); ++n) {
            if (Full(n)) full.insert(n);
            // Catches an entry that is half updated or has some other colour, which would
            // otherwise just be left out of the returned set.
            EXPECT_TRUE(Full(n) || Faded(n)) << "entry " << n;
        }
        return full;
    }
};

TEST_F(QuestsViewTest, WithNothingEarnedAll72EntriesAreFadedAndEachHasItsPicture) {
    h.Frame();
    // An assertion rather than an expectation, because the loop below dereferences 72 children.
    ASSERT_EQ(holder()->childCount(), 72);
    for (int n = 1; n <= 72; ++n) {
        EXPECT_TRUE(Faded(n)) << "entry " << n;
        EXPECT_NE(Entry(n)->questImage->sprite, nullptr) << "entry " << n;
    }
    EXPECT_EQ(Entry(72)->questDescription->text, "Use Health potion 10 times");
}

TEST_F(QuestsViewTest, AnEntryIsFullOnceEveryAchievementItStandsForIsEarned) {
    // Earned values are achievement indices from 0, full values are entry numbers from 1. With 6
    // to 9 earned, entries 7 to 10 light up; adding 10 lights entry 11 and also entry 6, which
    // stands for all five together.
    const struct {
        const char* what;
        std::vector<int> earned;
        std::set<int> full;
    } cases[] = {
        {"the level alone lights the knighthood's story and its entry", {0}, {12, 13}},
        {"four of the thieves' five", {6, 7, 8, 9}, {7, 8, 9, 10}},
        {"all five of the thieves'", {6, 7, 8, 9, 10}, {6, 7, 8, 9, 10, 11}},
        {"the gravedigger's group holds the 1% win", {27, 38, 39, 40, 41}, {58, 59, 60, 61, 62, 63}},
        {"the gladiator's group lacks it", {24, 25, 26, 28, 29}, {45, 46, 47, 48, 49, 50}},
    };
    for (const auto& c : cases) EXPECT_EQ(FullWith(c.earned), c.full) << c.what;
}

TEST_F(QuestsViewTest, AFingerScrollsTheListToItsEnd) {
    h.Frame();
    h.UsePointer(testsupport::PointerKind::Touch);
    EXPECT_TRUE(SideViewRig::Drawn(h, Entry(1)->questDescription->text));
    EXPECT_FALSE(SideViewRig::Drawn(h, "Use Health potion 10 times"));
    // The normalized position falls to 0 at the end of the list. Thirty drags is a cap, so a list
    // that never gets there fails the check below instead of looping forever.
    for (int i = 0; i < 30 && view.list->normalizedPosition().y > 0; ++i) {
        h.PressCanvas({540, 300});
        h.DragToCanvas({540, 1500}, 3);
        h.Release();
        h.Advance(0.5f);
    }
    EXPECT_EQ(view.list->normalizedPosition().y, 0);
    EXPECT_TRUE(SideViewRig::Drawn(h, "Use Health potion 10 times"));
    EXPECT_FALSE(SideViewRig::Drawn(h, Entry(1)->questDescription->text));
}

TEST_F(QuestsViewTest, TheAchievementsButtonOpensTheGameServicesList) {
    h.Frame();
    h.Tap(view.achievements->gameObject());
    EXPECT_EQ(rig.fakeServices.listsShown, 1);
    // A drag that starts on the list and ends on the button opens nothing.
    h.PressCanvas({540, 900});
    // The count stays at 1 from the earlier tap, since the press began outside the button.
    h.DragOnto(view.achievements->gameObject());
    h.Release();
    EXPECT_EQ(rig.fakeServices.listsShown, 1);
}

// The achievements button with the local client: its own overlay lists the 61 of its catalogue,
// each earned or not by what the service was told, with the profile's count beside those the
// game counts.
struct QuestsViewWithLocalList : ::testing::Test {
    // The order of these members matters: the client keeps its file in this directory and the rig
    // holds a pointer to the client. Destruction runs in reverse, so the directory goes last.
    testsupport::TempDir dir{"quests-list"};
    clients::LocalGameServicesClient client{clients::LocalGameServicesClient::DefaultFile(dir.string())};
    QuestsView view;
    SideViewRig rig{[this](engine::GameObject* canvas) {
                        view = BuildQuestsView(canvas);
                        return view.group;
                    },
                    &client};
    testsupport::Harness h{1, test::kViewScene};
};

TEST_F(QuestsViewWithLocalList, ShowsThe61AsEarnedOrNotWithTheProfilesCounts) {
    client.catalogue = clients::LocalGameServicesClient::CatalogueFromJson(
        game::Settings::Get().at("gameServices").at("local"));
    game::PlayerPreferences& pp = SideViewRig::profile();
    pp.achievements[5] = true;   // the first weapon
    pp.achievements[18] = true;  // the first kill
    pp.level = 4;
    pp.numOfRewards = 4;
    pp.enemiesSlain = 3;
    pp.enemiesEncountered = 5;
    pp.locationData[0].enemyDefeated = {1, 1, 1, 0, 0, 0, 0, 0, 0, 2};
    h.Frame();  // the achievement service signs in and reports, the level as 40
    h.Tap(view.achievements->gameObject());
    ASSERT_NE(client.listPanel(), nullptr);
    engine::GameObject* rows = client.listRows();
    ASSERT_EQ(rows->childCount(), 61);
    // Level 4 out of the 10 shown in row 0 is reported as 40 percent.
    EXPECT_EQ(client.ProgressOf(game::AchievementHandler::Identifier(0)), 40.0);
    const struct {
        int index;
        const char* status;
        const char* count;
    } expected[] = {
        {0, "Not earned", "4 / 10"},   {1, "Not earned", "1 / 8"},   {2, "Not earned", "(none)"},
        {3, "Not earned", "3 / 10"},   {4, "Not earned", "(none)"},  {5, "Earned", "(none)"},
        {6, "Not earned", "4 / 10"},   {7, "Not earned", "4 / 25"},  {11, "Not earned", "0 / 130"},
        {18, "Earned", "(none)"},      {19, "Not earned", "3 / 10"}, {24, "Not earned", "4 / 100"},
        {25, "Not earned", "1 / 100"}, {29, "Not earned", "(none)"}, {30, "Not earned", "(none)"},
        {34, "Not earned", "0 / 10"},  {38, "Not earned", "2 / 5"},  {47, "Not earned", "5 / 10"},
        {51, "Not earned", "4 / 10"},
    };
    // A row without the named child yields "(none)", so that value in the table means the row
    // shows no count at all.
    auto text = [&](int row, const char* part) {
        engine::GameObject* o = rows->child(row)->Find(part);
        return o ? SideViewRig::TextOf(o) : std::string("(none)");
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(text(e.index, "Description"), game::AchievementHandler::QuestText(e.index));
        EXPECT_EQ(text(e.index, "Status"), e.status);
        EXPECT_EQ(text(e.index, "Count"), e.count);
    }
    EXPECT_EQ(text(0, "Name"), "Knighthood");
    // The two are the flags set above, 5 and 18; partial counts do not add to it.
    EXPECT_EQ(SideViewRig::TextOf(client.listPanel()->Find("Summary")), "2 of 61 unlocked");
    // The overlay lies over the view: the view's buttons cannot be reached through it.
    h.Tap(view.achievements->gameObject());
    // Still 1 from the first tap, so the second one did not reach the button beneath.
    EXPECT_EQ(client.timesShown(), 1);
    h.Tap(client.closeButton());
    EXPECT_EQ(client.listPanel(), nullptr);
}

}  // namespace
}  // namespace scenes
