/*
 * Checks the room card of a dungeon visit: its table of descriptions, the progress bar, the timing
 * of picture and button, and the clean-up when it is hidden. Initialise fills the card from the
 * visit's data and hides picture and button, Show starts the fade and the wait for the button, and
 * Hide takes everything back. The tests follow that order. The visit data is shared between test
 * and card, so changes made to it appear at the next Initialise.
 */
#include <gtest/gtest.h>

#include <string>

#include "VisitRig.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "game/game_scene/DungeonPanel.h"
#include "support/Harness.h"

namespace {

using battletest::IsHidden;
using battletest::IsShown;
using battletest::VisitRig;

class DungeonPanelTest : public ::testing::Test {
  protected:
    testsupport::Harness h;
    VisitRig rig{h.scene(), false};
    // The visit for location 0 is made from the rig, so it is declared after it and is destroyed
    // first.
    std::unique_ptr<game::GameData> visit = rig.Visit(0);

    engine::CanvasGroup* group() { return rig.room->cg; }
    engine::Image* picture() { return rig.room->dungeonImage; }
    bool ButtonUp() { return rig.enter->gameObject()->activeSelf(); }
};

TEST_F(DungeonPanelTest, TheCardStartsHiddenWithItsPictureAndTheFullTable) {
    EXPECT_TRUE(IsHidden(group()));
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(picture()->gameObject()->name(), "RoomPicture");
    // With 76 entries the valid indices run from 0 to 75, and the last one is among the samples
    // below.
    EXPECT_EQ(rig.room->descCount, 76);
    // A few entries exactly as the table has them, typographic marks and all.
    EXPECT_EQ(rig.room->dungeonDescriptions[0], "You bravely adventure deeper underground...");
    EXPECT_EQ(rig.room->dungeonDescriptions[24],
              "A song to keeps repeating in your head and won\u2019t go away.");
    EXPECT_EQ(rig.room->dungeonDescriptions[30], "A loose tile was hiding a low narrow path\u2026");
    EXPECT_EQ(rig.room->dungeonDescriptions[32], "A signpost reads \u2013 Beware of the black rock.");
    EXPECT_EQ(rig.room->dungeonDescriptions[47],
              "You get bitten by a rat ! Thankfully, it is a very small rodent.");
    EXPECT_EQ(rig.room->dungeonDescriptions[75], "An old map leads to this exact location.");
    for (const std::string& text : rig.room->dungeonDescriptions) EXPECT_FALSE(text.empty());
}

TEST_F(DungeonPanelTest, InitialiseDrawsTheTextAndHidesPictureAndButton) {
    // Button and picture are made visible first, so that finding them hidden afterwards is
    // Initialise's doing and not their starting state.
    rig.enter->gameObject()->SetActive(true);
    picture()->color = engine::Color::White();
    for (int drawn : {74, 0, 74}) {
        visit->LoadNewdungeonLocation();  // the room picture, as every new room gets one
        // Scripted after the room picture is loaded, so that the number is left for Initialise,
        // which uses it directly as the index of the text.
        h.ScriptInts({drawn});
        rig.room->Initialise(*visit);
        EXPECT_EQ(rig.room->dungeonDescText->text,
                  rig.room->dungeonDescriptions[static_cast<std::size_t>(drawn)]);
    }
    EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0);
    EXPECT_EQ(picture()->sprite, visit->dungeonLocationSprite);
    ASSERT_NE(picture()->sprite, nullptr);
    EXPECT_EQ(picture()->sprite->path().rfind("DungeonLocations/map_", 0), 0u);
    // The picture is hidden by its alpha alone; red, green and blue stay at full, ready for the
    // fade in.
    EXPECT_EQ(picture()->color, (engine::Color{1, 1, 1, 0}));
    EXPECT_FALSE(ButtonUp());
}

TEST_F(DungeonPanelTest, ProgressBarCountsTheCreaturesBeaten) {
    struct Case {
        int furthest;  // maxEnemyDefeatedIndex
        int defeatsOfFurthest;
        float width;
    };
    // Each creature is worth 90, 45 for each of its first two defeats, and those before the
    // furthest count in full. Furthest 3 beaten once gives 2 * 90 + 45 = 225. From 10 on the bar
    // is full at 900 whatever the count, and below 1 it is empty.
    const Case cases[] = {
        {0, 0, 0},   {1, 1, 45},   {1, 2, 90},   {1, 7, 90},   {3, 1, 225},  {3, 0, 180},
        {9, 2, 810}, {10, 0, 900}, {10, 1, 900}, {10, 5, 900}, {14, 1, 900}, {-3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("furthest " + std::to_string(c.furthest) + ", beaten " +
                     std::to_string(c.defeatsOfFurthest));
        game::LocationData& data = *visit->location.locationData;
        data = {};
        data.maxEnemyDefeatedIndex = c.furthest;
        // The other creatures get 3 defeats, so reading the wrong one shows: for furthest 3 beaten
        // once the width would be 270 instead of 225.
        data.enemyDefeated.fill(3);
        // The cases 0, 14 and -3 have no matching array entry, so nothing may be written for them.
        if (c.furthest >= 1 && c.furthest <= 10)
            data.enemyDefeated[static_cast<std::size_t>(c.furthest - 1)] = c.defeatsOfFurthest;
        rig.room->Initialise(*visit);
        EXPECT_EQ(rig.room->progressBarRT->sizeDelta, (engine::Vec2{c.width, 40}));
    }
}

TEST_F(DungeonPanelTest, ShowFadesThePictureInAndRaisesTheButtonAt3Point7SecondsOnly) {
    rig.room->Initialise(*visit);
    rig.room->Show();
    EXPECT_TRUE(IsShown(group()));
    h.Advance(0.5f);
    // The fade takes about a second, so it is half done here. curCol has to keep the same alpha as
    // the picture.
    EXPECT_NEAR(picture()->color.a, 0.5f, 0.02f);
    EXPECT_EQ(rig.room->curCol.a, picture()->color.a);
    h.Advance(0.55f);
    EXPECT_EQ(picture()->color, engine::Color::White());
    // Frame by frame: the button is never up before 3.7 s and is up right after.
    float shownAt = -1;
    // Runs for at most 5 s. If the button never appears, shownAt stays at -1 and the lower bound
    // fails.
    for (int frame = 0; frame < 5 * 60 && shownAt < 0; ++frame) {
        h.Frame();
        // 1.05 s have passed before the loop, and each frame adds a sixtieth of a second. The
        // bounds below allow one frame of delay and a little rounding.
        if (ButtonUp()) shownAt = 1.05f + static_cast<float>(frame + 1) / 60.0f;
    }
    EXPECT_GE(shownAt, 3.7f - 1e-3f);
    EXPECT_LE(shownAt, 3.7f + 1.0f / 60.0f + 1e-3f);
}

TEST_F(DungeonPanelTest, ShowingTheCardAgainStartsItsTimingAfresh) {
    rig.room->Initialise(*visit);
    rig.room->Show();
    h.Advance(3.0f);
    rig.room->Hide();
    rig.room->Initialise(*visit);
    rig.room->Show();
    // If the first Show's wait were still running, it would raise the button 0.7 s into this
    // stretch.
    h.Advance(3.0f);  // 6 s after the first Show, 3 s after the second
    EXPECT_FALSE(ButtonUp());
    h.Advance(0.8f);
    EXPECT_TRUE(ButtonUp());
}

TEST_F(DungeonPanelTest, HideTakesTheCardDownAndPutsTheFootprintsBack) {
    rig.room->Initialise(*visit);
    rig.room->Show();
    h.Advance(4.0f);
    // Makes sure that the feet have walked; otherwise finding them at the origin after Hide would
    // prove nothing.
    ASSERT_NE(rig.feet->leftFootRT->anchoredPosition, (engine::Vec2{0, 0}));
    // The question about leaving is open when the card goes down, and Hide must close it too.
    rig.leave->Ask();
    rig.room->Hide();
    EXPECT_TRUE(IsHidden(group()));
    EXPECT_FALSE(rig.leave->IsAsking());
    EXPECT_EQ(rig.feet->leftFootRT->anchoredPosition, (engine::Vec2{0, 0}));
    EXPECT_EQ(rig.feet->rightFootRT->anchoredPosition, (engine::Vec2{0, 0}));
    EXPECT_EQ(rig.feet->curStep, 0);
}

}  // namespace
