#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ContentTables.h"
#include "game/core/DBHandler.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/TestProfile.h"
#include "game/menu_scene/GalleryPanel.h"
#include "game/menu_scene/MapLocationUnlocked.h"
#include "game/menu_scene/TapNotice.h"

namespace game {
namespace {

using engine::GameObject;

// A button across the foot of the canvas, and the notice above it in drawing order, as the menu
// has them.
struct TapNoticeTest : ::testing::Test {
    test::TestProfile profile;
    testsupport::Harness& h = profile.harness;
    GameObject* canvas = GameObject::CreateUI("Canvas", nullptr);
    GameObject* below = GameObject::CreateUI("Below", canvas);
    engine::Button* button = nullptr;
    TapNotice* notice = nullptr;
    int clicks = 0;

    TapNoticeTest() {
        canvas->AddComponent<engine::Canvas>();
        canvas->rectTransform()->Stretch();
        below->rectTransform()->Set({0.5f, 0}, {0, 190}, {1000, 300});
        below->AddComponent<engine::Image>();
        button = below->AddComponent<engine::Button>();
        button->AddListener([this] { ++clicks; });

        GameObject* root = GameObject::CreateUI("Notice", canvas);
        root->rectTransform()->Set({0.5f, 0}, {0, 190}, {940, 100});
        auto* group = root->AddComponent<engine::CanvasGroup>();
        group->SetShown(false);
        GameObject* frame = GameObject::CreateUI("Frame", root);
        frame->rectTransform()->Stretch();
        frame->AddComponent<engine::Image>();
        notice = root->AddComponent<TapNotice>();
        notice->group = group;
        notice->message = GameObject::CreateUI("Message", frame)->AddComponent<engine::Text>();
    }
    float alpha() const { return notice->group->alpha; }
};

TEST_F(TapNoticeTest, FadesInStaysAMomentAndGoes) {
    EXPECT_FALSE(notice->isShown());
    notice->Say("Not yet discovered");
    EXPECT_EQ(notice->message->text, "Not yet discovered");
    h.Advance(notice->fadeInSeconds + 0.05f);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_TRUE(notice->isShown());
    h.Advance(notice->holdSeconds - 0.2f);
    EXPECT_FLOAT_EQ(alpha(), 1) << "still there while it is read";
    h.Advance(0.2f + notice->fadeOutSeconds + 0.1f);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_FALSE(notice->isShown());
    EXPECT_EQ(notice->line(), "");
}

TEST_F(TapNoticeTest, ANewLineTakesThePlaceOfTheOneShowingAndStaysItsFullTime) {
    notice->Say("first");
    h.Advance(notice->holdSeconds);
    notice->Say("second");
    h.Advance(notice->holdSeconds);
    EXPECT_TRUE(notice->isShown());
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(notice->message->text, "second");
    EXPECT_EQ(notice->line(), "second");
}

TEST_F(TapNoticeTest, TouchesGoThroughItWhileItShows) {
    notice->Say("No address set for this link");
    h.Advance(0.5f);
    ASSERT_TRUE(notice->isShown());
    EXPECT_FALSE(notice->group->blocksRaycasts);
    h.Tap(notice->gameObject());
    EXPECT_EQ(clicks, 1);
}

// Beside what was tapped: above it, below it when the top of the screen leaves no room, and back
// at its resting place when nothing is named.
TEST_F(TapNoticeTest, SitsJustAboveWhatWasTappedOrBelowItNearTheTop) {
    GameObject* tapped = GameObject::CreateUI("Tapped", canvas);
    const struct {
        engine::Vec2 at;  // the tapped control's centre, from the lower-left corner
        float x, y;       // the notice's centre, from the foot of the screen's middle
    } cases[] = {
        {{300, 340}, -50, 340 + 75 + 24 + 50},  // low on the left: above, kept 20 inside the edge
        {{540, 900}, 0, 900 + 75 + 24 + 50},
        {{905, 1010}, 50, 1010 + 75 + 24 + 50},   // off to the right, as far as it goes
        {{290, 1690}, -50, 1690 - 75 - 24 - 50},  // near the top: below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.y);
        tapped->rectTransform()->Set({0, 0}, c.at, {150, 150});
        notice->Say("x", tapped->rectTransform());
        EXPECT_FLOAT_EQ(notice->gameObject()->rectTransform()->anchoredPosition.x, c.x);
        EXPECT_FLOAT_EQ(notice->gameObject()->rectTransform()->anchoredPosition.y, c.y);
    }
    notice->Say("x");
    EXPECT_EQ(notice->gameObject()->rectTransform()->anchoredPosition, notice->restingPosition);
}

// ---- what the menu's taps say ----

struct TapReasons : ::testing::Test {
    test::TestProfile profile;
    DBHandler db;
    PlayerPreferences& pp = profile.prefs;

    TapReasons() {
        ContentTables::Get().AssignTo(db);
        DBHandler::Instance = &db;
    }
    ~TapReasons() override {
        if (DBHandler::Instance == &db) DBHandler::Instance = nullptr;
    }
    void Open(std::initializer_list<int> locations) {
        pp.locationData = {};
        for (int i : locations) pp.locationData[static_cast<std::size_t>(i)].locationUnlocked = true;
    }
};

TEST_F(TapReasons, AMapMarkerThatCannotBeEnteredSaysWhatOpensIt) {
    const std::string back = "Beat the boss of " + db.GetLocation(7)->locationName + " to return here";
    const struct {
        std::initializer_list<int> open;
        int marker;
        std::string says;
    } cases[] = {
        {{0, 1, 8, 9}, 0, back},
        {{0, 1, 2, 3, 4, 8, 9}, 2, back},
        {{0, 3}, 0, back},                                   // behind the newest open one
        {{0, 3}, 3, "This location cannot be entered yet"},  // the newest, were it ever closed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker);
        Open(c.open);
        MapLocationUnlocked marker;
        marker.locationID = c.marker;
        EXPECT_EQ(marker.ClosedReason(), c.says);
    }
}

TEST_F(TapReasons, AGalleryLocationThatCannotBeOpenedSaysHowItIsFound) {
    Open({0, 1, 8});
    const struct {
        int location;
        std::string says;
    } cases[] = {
        {2, "Not yet discovered: beat the boss of " + db.GetLocation(1)->locationName},
        {7, "Not yet discovered: beat the boss of " + db.GetLocation(6)->locationName},
        {9, "Not yet discovered"},                                 // a hidden one, closed
        {1, "Newly found: its page opens after your next visit"},  // opened since the menu came up
    };
    for (const auto& c : cases) EXPECT_EQ(GalleryPanel::LockedReason(c.location), c.says) << c.location;
}

}  // namespace
}  // namespace game
