/*
 * Runs the level-up panel through its sequence in simulated time and checks flag, spears, number,
 * music and panel at chosen moments. The fixture lays out a bare panel inside a visit rig and lets
 * the theme settle first, so that the music checks start from full volume. A test calls
 * Initialise, then Show, then RunTo with growing times, which read as seconds since the panel
 * appeared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/RectTransform.h"
#include "game/game_scene/DungeonPanel.h"
#include "game/game_scene/VisitRig.h"
#include "game/rewards/LevelUpPanel.h"
#include "game/services/AudioHandler.h"
#include "support/Harness.h"

namespace {

using battletest::TextOn;
using battletest::UI;
using battletest::VisitRig;
using engine::GameObject;
using engine::Vec2;

class LevelUpPanelTest : public ::testing::Test {
  protected:
    testsupport::Harness h;
    VisitRig rig{h.scene(), true};
    game::LevelUpPanel* panel = nullptr;
    game::AudioHandler* audio = nullptr;

    // Only the number text and the visit are wired by hand. The spears and the flag must exist
    // under the root before the frame runs, since the panel looks them up itself.
    void SetUp() override {
        audio = rig.audio;
        GameObject* root = UI(rig.canvas, "LevelUp");
        root->AddComponent<engine::CanvasGroup>()->alpha = 0;
        for (int i = 0; i < 4; ++i) UI(root, "Spear" + std::to_string(i));
        GameObject* flag = UI(root, "Flag");
        engine::Text* number = TextOn(flag, "Number");
        panel = root->AddComponent<game::LevelUpPanel>();
        panel->textNum = number;
        rig.ui->lvlUpPanel = panel;
        panel->visit = rig.ui;
        h.Frame();
        // The visit's theme has faded in.
        h.Advance(1.5f);
    }
    bool RoomShown() const { return rig.ui->curPanel == rig.room && rig.room->cg->alpha > 0; }

    float Music(int source) const { return audio->audioSources[static_cast<std::size_t>(source)]->volume(); }
    Vec2 Spear(int i) const { return panel->spears[static_cast<std::size_t>(i)]->anchoredPosition; }
    float FlagY() const { return panel->flagRT->anchoredPosition.y; }
    // Runs to `seconds` after the panel was shown.
    void RunTo(float seconds) {
        // Advances by the difference only: RunTo(0.5f) followed by RunTo(2.5f) runs two more
        // seconds. Times within a test must therefore grow.
        h.Advance(seconds - shownFor_);
        shownFor_ = seconds;
    }
    void Show() {
        panel->Show();
        shownFor_ = 0;
    }

  private:
    float shownFor_ = 0;
};

TEST_F(LevelUpPanelTest, FindsItsSpearsAndFlagAmongItsChildren) {
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(panel->spears[static_cast<std::size_t>(i)]->gameObject()->name(),
                  "Spear" + std::to_string(i));
    EXPECT_EQ(panel->flagRT->gameObject()->name(), "Flag");
    EXPECT_EQ(panel->cg, panel->gameObject()->GetComponent<engine::CanvasGroup>());
}

TEST_F(LevelUpPanelTest, TheSequenceRunsItsTimesAndEndsInTheNextRoom) {
    rig.pp->level = 7;  // two levels at once: only the level before the last rise is shown first
    panel->Initialise(*rig.ui->gameData);
    EXPECT_EQ(panel->textNum->text, "6");
    h.ClearPlayedClips();
    const Vec2 laidOut = Spear(0);
    Show();
    EXPECT_EQ(panel->cg->alpha, 1);
    const auto& played = h.playedClips();
    EXPECT_NE(std::find(played.begin(), played.end(), "levelUp"), played.end());

    RunTo(0.5f);
    EXPECT_EQ(Music(0), 0);
    EXPECT_EQ(Music(1), 0);
    // The flag covers 850 units in 5 s, or 170 a second, so at 0.5 s it is near -915. The
    // tolerance of 4 units allows for about 0.02 s of travel.
    EXPECT_NEAR(FlagY(), -1000 + 850 * 0.5f / 5, 4);  // rising linearly over five seconds
    EXPECT_EQ(Spear(0), laidOut);                     // the spears wait a second

    // The spears move from second 1 to second 4, which puts their midpoint at 2.5.
    RunTo(2.5f);  // half way in
    for (int i = 0; i < 4; ++i) {
        const Vec2 half = (panel->spearStartPos[static_cast<std::size_t>(i)] +
                           panel->spearEndPos[static_cast<std::size_t>(i)]) *
                          0.5f;
        EXPECT_NEAR(Spear(i).x, half.x, 4) << "spear " << i;
        EXPECT_NEAR(Spear(i).y, half.y, 4) << "spear " << i;
    }
    RunTo(4.05f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Spear(i), panel->spearEndPos[static_cast<std::size_t>(i)]) << i;

    // The rise has ended at -1000 + 850 = -150, but the number changes only a moment later,
    // between 5.1 and 5.25.
    RunTo(5.1f);
    EXPECT_EQ(FlagY(), -150);
    EXPECT_EQ(panel->textNum->text, "6");
    RunTo(5.25f);
    EXPECT_EQ(panel->textNum->text, "7");

    RunTo(6.95f);  // withdrawing; the music still silent
    EXPECT_LT(FlagY(), -150);
    EXPECT_EQ(Music(0), 0);
    EXPECT_EQ(Music(1), 0);
    // The spears are back before the flag, which is still on its way down until shortly before
    // 7.45.
    RunTo(7.15f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Spear(i), panel->spearStartPos[static_cast<std::size_t>(i)]) << i;
    RunTo(7.3f);  // the music has ramped back
    // The theme may sit on either of the two music sources, so the louder one is read.
    EXPECT_EQ(std::max(Music(0), Music(1)), 1);
    RunTo(7.45f);
    EXPECT_EQ(FlagY(), -1000);
    EXPECT_EQ(panel->cg->alpha, 1);
    EXPECT_FALSE(RoomShown());

    RunTo(7.65f);
    EXPECT_EQ(panel->cg->alpha, 0);
    EXPECT_TRUE(RoomShown());
}

// The group starts with both switches off, so a blocked touch at 3 s shows that the panel itself
// turned blocking on.
TEST_F(LevelUpPanelTest, WhileItShowsItHoldsEveryTouchAndLetsGoAtItsEnd) {
    // Laid out taking no touches; it has no control, so it never turns interactable.
    panel->cg->interactable = false;
    panel->cg->blocksRaycasts = false;
    panel->Initialise(*rig.ui->gameData);
    Show();
    RunTo(3);
    EXPECT_EQ(panel->cg->alpha, 1);
    EXPECT_FALSE(panel->cg->interactable);
    EXPECT_TRUE(panel->cg->blocksRaycasts);
    RunTo(7.65f);
    EXPECT_EQ(panel->cg->alpha, 0);
    EXPECT_FALSE(panel->cg->interactable);
    EXPECT_FALSE(panel->cg->blocksRaycasts);
}

}  // namespace
