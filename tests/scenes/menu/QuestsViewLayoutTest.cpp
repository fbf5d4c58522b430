#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "clients/game_services/LocalGameServicesClient.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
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
    QuestsView view;
    SideViewRig rig{[this](engine::GameObject* canvas) {
        view = BuildQuestsView(canvas);
        return view.group;
    }};
    testsupport::Harness h{1, test::kViewScene};

    engine::GameObject* holder() const { return view.panel->questHolder->gameObject(); }
    game::QuestItem* Entry(int number) const {
        return holder()->child(number - 1)->GetComponent<game::QuestItem>();
    }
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
        SideViewRig::profile().achievements = {};
        for (int i : earned) SideViewRig::profile().achievements[static_cast<std::size_t>(i)] = true;
        h.Frame();
        std::set<int> full;
        for (int n = 1; n <= holder()->childCount(); ++n) {
            if (Full(n)) full.insert(n);
            EXPECT_TRUE(Full(n) || Faded(n)) << "entry " << n;
        }
        return full;
    }
};

TEST_F(QuestsViewTest, WithNothingEarnedAll72EntriesAreFadedAndEachHasItsPicture) {
    h.Frame();
    ASSERT_EQ(holder()->childCount(), 72);
    for (int n = 1; n <= 72; ++n) {
        EXPECT_TRUE(Faded(n)) << "entry " << n;
        EXPECT_NE(Entry(n)->questImage->sprite, nullptr) << "entry " << n;
    }
    EXPECT_EQ(Entry(72)->questDescription->text, "Use Health potion 10 times");
}

TEST_F(QuestsViewTest, AnEntryIsFullOnceEveryAchievementItStandsForIsEarned) {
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
    h.DragOnto(view.achievements->gameObject());
    h.Release();
    EXPECT_EQ(rig.fakeServices.listsShown, 1);
}

// The achievements button with the local client: its own overlay lists the 61 of its catalogue
// with what the sign-in at start reported.
struct QuestsViewWithLocalList : ::testing::Test {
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

TEST_F(QuestsViewWithLocalList, ShowsThe61WithTheirReportedProgress) {
    client.catalogue = clients::LocalGameServicesClient::CatalogueFromJson(
        game::Settings::Get().at("gameServices").at("local"));
    SideViewRig::profile().achievements[5] = true;  // the first weapon
    SideViewRig::profile().level = 3;
    h.Frame();  // the achievement service signs in and reports
    h.Tap(view.achievements->gameObject());
    ASSERT_NE(client.listPanel(), nullptr);
    engine::GameObject* rows = client.listRows();
    ASSERT_EQ(rows->childCount(), 61);
    auto progress = [&](int row) { return SideViewRig::TextOf(rows->child(row)->Find("Progress")); };
    EXPECT_EQ(SideViewRig::TextOf(rows->child(0)->Find("Name")), "Knighthood");
    EXPECT_EQ(progress(0), "30%");  // the level, as a share of level 10
    EXPECT_EQ(progress(5), "100%");
    EXPECT_EQ(progress(2), "0%");  // open from the first start, earned only when a location opens
    EXPECT_EQ(progress(6), "0%");
    EXPECT_EQ(SideViewRig::TextOf(client.listPanel()->Find("Summary")), "1 of 61 unlocked");
    // The overlay lies over the view: the view's buttons cannot be reached through it.
    h.Tap(view.achievements->gameObject());
    EXPECT_EQ(client.timesShown(), 1);
    h.Tap(client.closeButton());
    EXPECT_EQ(client.listPanel(), nullptr);
}

}  // namespace
}  // namespace scenes
