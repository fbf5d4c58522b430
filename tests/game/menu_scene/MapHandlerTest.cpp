/*
 * Checks which map markers and roads are on show, which markers can be tapped and how they pop in.
 * A test opens locations in the profile, calls Initialise() to bring the map in line with it, then
 * starts or stops the animation and steps the harness's clock. The map's Show() draws a random
 * delay for each marker, so tests that depend on timing script those numbers first. Locations are
 * counted from zero: 0 to 7 are the main ones, 8 and 9 the two further ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/TestProfile.h"
#include "game/menu_scene/MapHandler.h"
#include "game/menu_scene/MapLocationUnlocked.h"

namespace game {
namespace {

// Ten markers on a canvas, as the map draws them: emblem, button, lock badge.
class Markers : public ::testing::Test {
  protected:
    // Must be declared before pp and h, which refer into it and are initialised in order of
    // declaration.
    test::TestProfile profile;
    PlayerPreferences& pp = profile.prefs;
    testsupport::Harness& h = profile.harness;
    MapHandler* map = nullptr;
    std::vector<MapLocationUnlocked*> markers;

    void SetUp() override {
        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        map = canvas->AddComponent<MapHandler>();
        for (int i = 0; i < kLocationCount; ++i) {
            engine::GameObject* o = engine::GameObject::CreateUI("Location" + std::to_string(i + 1), canvas);
            // Markers stand 90 apart and are 80 wide, so neighbours leave a gap of 10 and a tap
            // meets just one of them.
            o->rectTransform()->Set({0, 0}, {100.f + 90.f * static_cast<float>(i), 300}, {80, 80});
            engine::Image* emblem = o->AddComponent<engine::Image>();
            emblem->raycastTarget = true;
            o->AddComponent<engine::Button>();
            engine::GameObject* lock = engine::GameObject::CreateUI("Lock", o);
            auto* m = o->AddComponent<MapLocationUnlocked>();
            // The ID counts from zero while the object's name counts from one: "Location1" has ID
            // 0.
            m->locationID = i;
            m->emblem = emblem;
            m->lockBadge = lock;
            markers.push_back(m);
        }
        map->mapLocations = markers;
    }
    // Closes everything first, so the list replaces the earlier state instead of adding to it. It
    // writes to the profile only; the markers follow at the next Initialise().
    void Open(std::initializer_list<int> locations) {
        for (LocationData& d : pp.locationData) d.locationUnlocked = false;
        for (int i : locations) pp.locationData[static_cast<std::size_t>(i)].locationUnlocked = true;
    }
    float Scale(int i) const { return markers[static_cast<std::size_t>(i)]->locationTR->localScale.x; }
    MapLocationUnlocked& M(int i) { return *markers[static_cast<std::size_t>(i)]; }
    // Each marker's delay, in marker order.
    void Delays(float d) {
        // Queues a number for closed locations too, because Show() draws one for them as well.
        for (int i = 0; i < kLocationCount; ++i) h.ScriptFloats({d});
    }
};

TEST_F(Markers, InitialiseSwitchesClosedLocationsOffAndTheOpenOnesToScaleZero) {
    Open({0, 1, 8, 9});
    // Starts the markers at full size, so that the zero found below must come from Initialise().
    for (MapLocationUnlocked* m : markers) m->OnScaleUpdated(1);
    map->Initialise();
    for (int i = 0; i < kLocationCount; ++i) {
        const bool open = i == 0 || i == 1 || i == 8 || i == 9;
        EXPECT_EQ(M(i).gameObject()->activeSelf(), open) << i;
        if (open) {
            EXPECT_FLOAT_EQ(Scale(i), 0) << i;
        }
    }
    // SetUp() assigns neither of these two, so the marker has to have found them on its own
    // object.
    EXPECT_EQ(M(0).locationTR, M(0).gameObject()->rectTransform());
    EXPECT_EQ(M(0).button, M(0).gameObject()->GetComponent<engine::Button>());
}

// Shown and tappable follow two different rules: with 0, 1 and 2 open and the last main boss
// never beaten, only the newest main location can be entered; the two further ones always can.
TEST_F(Markers, AMarkerCanBeOnTheMapButNotTappableAndLooksIt) {
    Open({0, 1, 2, 8, 9});
    map->Initialise();
    Delays(0);
    map->Show();
    struct Case {
        int location;
        bool tappable;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{8, true}, Case{9, true}}) {
        SCOPED_TRACE(c.location);
        EXPECT_TRUE(M(c.location).gameObject()->activeSelf());
        EXPECT_EQ(M(c.location).button->interactable, c.tappable);
        EXPECT_EQ(M(c.location).lockBadge->activeSelf(), !c.tappable);
        EXPECT_EQ(M(c.location).emblem->color,
                  c.tappable ? M(c.location).openTint : M(c.location).closedTint);
    }
    // If both tints were equal, the colour check in the loop would prove nothing.
    EXPECT_NE(M(0).openTint, M(0).closedTint);
    // A tap on a marker that may not be entered does nothing.
    int clicks = 0;
    // The two listeners add different amounts so the sum tells who fired: 10 means marker 2 alone,
    // 11 would mean both and 1 only the closed one.
    M(0).button->AddListener([&] { ++clicks; });
    M(2).button->AddListener([&] { clicks += 10; });
    // Lets the pop-in finish, so both markers are at full size when tapped.
    h.Advance(2);
    h.Tap(M(0).gameObject());
    h.Tap(M(2).gameObject());
    EXPECT_EQ(clicks, 10);
}

TEST_F(Markers, OnceTheLastMainBossFellEveryOpenLocationCanBeEntered) {
    Open({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // This entry marks the last main boss as beaten, which lifts the rule that only the newest
    // main location can be entered.
    pp.locationData[7].enemyDefeated[9] = 1;
    map->Initialise();
    Delays(0);
    map->Show();
    for (int i = 0; i < kLocationCount; ++i) EXPECT_TRUE(M(i).button->interactable) << i;
}

TEST_F(Markers, EachPopsInAfterItsDelayWithASpringyScale) {
    Open({0, 8, 9});
    map->Initialise();
    // One delay per marker: 0.5 for marker 0, 0.9 for marker 9, and zeros in between, most of them
    // used up by closed locations.
    h.ScriptFloats({0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0.9f});
    map->Show();
    EXPECT_EQ(engine::Random::scriptedFloatsLeft(), 0) << "one draw per marker, in order";
    // Still short of marker 0's delay of 0.5, so it has not begun to grow.
    h.Advance(0.45f);
    EXPECT_FLOAT_EQ(Scale(0), 0);
    float largest = 0;
    // Goes frame by frame to catch the peak; the scale settles at 1, so the end value alone would
    // not show the overshoot.
    for (int f = 0; f < 120; ++f) {
        h.Frame();
        largest = std::max(largest, Scale(0));
    }
    EXPECT_GT(largest, 1.05f) << "the elastic ease overshoots";
    EXPECT_FLOAT_EQ(Scale(0), 1);
    EXPECT_FLOAT_EQ(Scale(8), 1);
    EXPECT_LT(Scale(9), 1.5f);
    h.Advance(1);
    EXPECT_FLOAT_EQ(Scale(9), 1) << "all in place within 1.9 seconds";
}

TEST_F(Markers, HideFreezesThemWhereTheyAreAndThoseStillWaitingStayAtZero) {
    Open({0, 8, 9});
    map->Initialise();
    // Marker 0 starts at once and marker 9 after 0.8, so hiding at 0.3 catches one in
    // mid-animation and the other still waiting.
    h.ScriptFloats({0, 0, 0, 0, 0, 0, 0, 0, 0, 0.8f});
    map->Show();
    h.Advance(0.3f);
    map->Hide();
    const float frozen = Scale(0);
    EXPECT_GT(frozen, 0);
    h.Advance(2);
    EXPECT_FLOAT_EQ(Scale(0), frozen);
    EXPECT_FLOAT_EQ(Scale(9), 0);
    // The next entry plays the whole animation again.
    map->Initialise();
    // Initialise() takes even a marker frozen part of the way back to zero.
    EXPECT_FLOAT_EQ(Scale(0), 0);
}

TEST_F(Markers, HideBeforeAnyShowOnlyStopsTweens) {
    Open({0, 8, 9});
    map->Initialise();
    map->Hide();
    // A handle of 0 stands for no sequence.
    for (MapLocationUnlocked* m : markers) EXPECT_EQ(m->anim, 0u);
    h.Advance(1.5f);
    EXPECT_FLOAT_EQ(Scale(0), 0);
}

TEST_F(Markers, ASecondShowKeepsOnlyTheLatestSequence) {
    Open({0});
    map->Initialise();
    h.ScriptFloats({0.5f});
    M(0).Show(0.5f);
    const engine::SequenceHandle first = M(0).anim;
    M(0).Show(0.5f);
    // The second Show() overwrites the handle in anim, so StopAnim() below can reach only the
    // newer sequence.
    const engine::SequenceHandle second = M(0).anim;
    EXPECT_NE(first, second);
    M(0).StopAnim();
    EXPECT_FALSE(M(0).IsSequenceRunning(second));
    EXPECT_TRUE(M(0).IsSequenceRunning(first)) << "the first one runs on unnoticed";
    // Long enough for the first sequence, with its delay of 0.5, to bring the marker to full size
    // by itself.
    h.Advance(2);
    EXPECT_FLOAT_EQ(Scale(0), 1);
}

TEST_F(Markers, ShowImedPutsTheVisibleOnesInPlaceAtOnce) {
    Open({0, 1, 8});
    map->Initialise();
    // No time passes before the checks, so sizes and buttons must be right as soon as the call
    // returns.
    map->ShowImed();
    EXPECT_FLOAT_EQ(Scale(0), 1);
    EXPECT_FLOAT_EQ(Scale(8), 1);
    // Location 1 is the newest open main location, so 0 is visible but cannot be entered.
    EXPECT_FALSE(M(0).button->interactable);
    EXPECT_TRUE(M(1).button->interactable);
    EXPECT_FALSE(M(2).gameObject()->activeSelf());
}

TEST_F(Markers, AClosedLocationsMarkerIgnoresShow) {
    Open({8});
    map->Initialise();
    M(3).Show(0);
    EXPECT_EQ(M(3).anim, 0u);
}

// A road is on the chart only while the locations at both of its ends are open.
TEST_F(Markers, ARoadIsThereOnlyWhileBothItsEndsAreOpen) {
    // The last two roads join a main location to a further one.
    const struct { int from, to; } ends[] = {{0, 1}, {1, 2}, {3, 8}, {6, 9}};
    for (const auto& e : ends)
        map->roads.push_back({engine::GameObject::CreateUI("Road", map->gameObject()), e.from, e.to});
    // The flags in shown follow the order of ends. With 0, 1, 2, 3, 8 and 9 open, the first three
    // roads have both ends, while the road from 6 to 9 lacks location 6.
    const struct {
        std::vector<int> open;
        std::vector<bool> shown;
    } cases[] = {
        {{0, 8, 9}, {false, false, false, false}},
        {{0, 1, 8, 9}, {true, false, false, false}},
        {{0, 1, 2, 3, 8, 9}, {true, true, true, false}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {true, true, true, true}},
        {{0, 1, 2, 3}, {true, true, false, false}},
    };
    // The cases share one map, so the last one also proves that roads shown by the case before are
    // switched off again.
    for (const auto& c : cases) {
        for (LocationData& d : pp.locationData) d.locationUnlocked = false;
        for (int i : c.open) pp.locationData[static_cast<std::size_t>(i)].locationUnlocked = true;
        map->Initialise();
        std::vector<bool> shown;
        for (const MapHandler::Road& r : map->roads) shown.push_back(r.road->activeSelf());
        EXPECT_EQ(shown, c.shown) << c.open.size() << " open";
    }
}

}  // namespace
}  // namespace game
