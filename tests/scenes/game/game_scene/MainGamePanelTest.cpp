/*
 * Follows the battle panel from its hidden start through the creature's entrance, the slide of the
 * top and bottom panels, the appearance of the board, and the way out again. Initialise fills the
 * panel from the visit and the player data and sets the creature at its starting place; Show then
 * runs a timed sequence, and Hide slides the panels back out. Tests step the harness clock between
 * checks, so the times add up from the call to Show. A single offset places both panels and the
 * creature's name.
 */
#include <gtest/gtest.h>

#include "VisitRig.h"
#include "game/game_scene/MainGamePanel.h"
#include "scenes/Palette.h"
#include "scenes/game/BattlePanelLayout.h"
#include "support/Harness.h"

namespace {

using battletest::VisitRig;
using engine::Color;

class MainGamePanelTest : public ::testing::Test {
  protected:
    testsupport::Harness h;
    VisitRig rig{h.scene(), false};
    std::unique_ptr<game::GameData> visit = rig.Visit(0);

    engine::RectTransform* picture() { return rig.panel->creatureImageRT; }
    engine::CanvasGroup* TopGroup() {
        return rig.panel->topPanel->gameObject()->GetComponent<engine::CanvasGroup>();
    }
};

// The panel remembers the colours the scene gave its labels before clearing them, because the name
// and the attack text are later brought back in those colours.
TEST_F(MainGamePanelTest, CreatureStartsInvisibleAndTheSceneColoursAreKept) {
    EXPECT_EQ(rig.panel->creatureImage->color, Color::Clear());
    EXPECT_EQ(rig.creatureName->color, Color::Clear());
    EXPECT_EQ(rig.attackIcon->color, Color::Clear());
    EXPECT_EQ(rig.attackText->color, Color::Clear());
    EXPECT_EQ(rig.panel->creatureNameColor, scenes::palette::kBone);
    EXPECT_EQ(rig.panel->creatureAttackTextColor, scenes::kCreatureAttackColor);
}

TEST_F(MainGamePanelTest, InitialiseShowsTheCreatureBelowAndTheStockedSpells) {
    // The slots stand in the order potion, flask, scroll, annihilate, so {0, 2, 0, 1} leaves only
    // the flask and annihilate buttons on.
    rig.pp->actions = {0, 2, 0, 1};
    rig.pp->level = 4;
    // Two different numbers, so that the label's "2" tells which of the pair is shown. They must
    // be set before Initialise, which writes the label.
    visit->enemy->dmg = {1, 2};
    rig.panel->Initialise(*visit);
    EXPECT_FALSE(rig.panel->potion->activeSelf());
    EXPECT_TRUE(rig.panel->flask->activeSelf());
    EXPECT_FALSE(rig.panel->scroll->activeSelf());
    EXPECT_TRUE(rig.panel->annihilate->activeSelf());
    EXPECT_EQ(rig.panel->level->text, "4");
    EXPECT_EQ(rig.panel->xp->text, "0");  // the board's set-up resets the battle score
    // The entrance starts 600 below the resting place and at 1.6 times the size; the test of Show
    // follows it to 0 and 1.
    EXPECT_EQ(picture()->anchoredPosition, (engine::Vec2{0, -600}));
    EXPECT_EQ(picture()->localScale, (engine::Vec3{1.6f, 1.6f, 1}));
    EXPECT_EQ(rig.panel->creatureImage->color, Color::White());
    EXPECT_EQ(rig.attackIcon->color, Color::White());
    EXPECT_EQ(rig.attackText->color, rig.panel->creatureAttackTextColor);
    EXPECT_EQ(rig.attackText->text, "2");
    EXPECT_EQ(rig.enemy->creatureName->text, visit->enemy->creatureName);
    EXPECT_EQ(rig.enemy->creatureImage->sprite, visit->enemySprite);
    EXPECT_EQ(rig.enemy->health->maxHealth, visit->enemy->health);
    EXPECT_EQ(rig.board->gamePanel, rig.panel);
    // A spell that runs out disappears at once.
    rig.pp->actions[1] = 0;
    rig.panel->SetActionButtons();
    EXPECT_FALSE(rig.panel->flask->activeSelf());
}

TEST_F(MainGamePanelTest, EntranceThenPanelsThenTheBoardThreeSecondsAfterShow) {
    rig.panel->Initialise(*visit);
    rig.panel->Show();
    h.Advance(0.9f);
    EXPECT_EQ(picture()->anchoredPosition, (engine::Vec2{0, -600}));
    h.Advance(1.05f);  // 1.95 s: the entrance from 1.0 s is nearly done, the panels still out
    EXPECT_NEAR(picture()->anchoredPosition.y, 0, 0.5);
    EXPECT_NEAR(picture()->localScale.x, 1, 1e-3);
    // The top panel takes no presses while the creature is still coming in.
    EXPECT_FALSE(TopGroup()->interactable);
    h.Advance(0.3f);  // 2.25 s: the panels are on their way in
    EXPECT_EQ(picture()->anchoredPosition.y, 0);
    // Presses are accepted as soon as the slide is under way, not when it ends: the panel is still
    // short of its place here.
    EXPECT_TRUE(TopGroup()->interactable && TopGroup()->blocksRaycasts);
    EXPECT_LT(rig.panel->topPanel->anchoredPosition.y, 600);
    EXPECT_GT(rig.creatureName->color.a, 0);
    // Still off at 2.25 s and on at 3.05 s, which brackets the board's start at three seconds.
    EXPECT_FALSE(rig.board->dirtyTiles->activeSelf());
    h.Advance(0.8f);  // 3.05 s
    EXPECT_TRUE(rig.board->dirtyTiles->activeSelf());
    h.Advance(0.2f);
    EXPECT_EQ(rig.panel->topPanel->anchoredPosition, (engine::Vec2{0, 0}));
    EXPECT_EQ(rig.panel->botPanel->anchoredPosition, (engine::Vec2{0, 0}));
    EXPECT_EQ(rig.creatureName->color, rig.panel->creatureNameColor);
    EXPECT_EQ(rig.creatureName->color.a, 1);
}

TEST_F(MainGamePanelTest, HideSlidesThePanelsOutAndFadesTheName) {
    // Offset 0 puts the panels at rest directly, so Hide has the full 600 to travel without Show's
    // sequence being played first.
    rig.panel->OnTopBotPanelPosUpdated(0);
    rig.panel->Hide();
    EXPECT_FALSE(TopGroup()->interactable);
    EXPECT_FALSE(TopGroup()->blocksRaycasts);
    h.Advance(1.2f);
    EXPECT_EQ(rig.panel->topPanel->anchoredPosition, (engine::Vec2{0, 600}));
    EXPECT_EQ(rig.panel->botPanel->anchoredPosition, (engine::Vec2{0, -600}));
    EXPECT_EQ(rig.creatureName->color.a, 0);
}

TEST_F(MainGamePanelTest, TheNameSlidesWithTheTopPanelSoItKeepsItsPlaceAboveTheHealthBar) {
    // Read before anything slides: the place the scene gave the name is the one that belongs to
    // offset 0.
    const engine::Vec2 rest = rig.creatureName->gameObject()->rectTransform()->anchoredPosition;
    for (const float v : {600.0f, 420.0f, 150.0f, 0.0f}) {
        SCOPED_TRACE(v);
        rig.panel->OnTopBotPanelPosUpdated(v);
        const engine::Vec2 name = rig.creatureName->gameObject()->rectTransform()->anchoredPosition;
        EXPECT_EQ(name.x, rest.x);
        // Name and panel must move by the same amount: with the panel 150 above its rest, the name
        // is 150 above its own.
        EXPECT_EQ(name.y - rest.y, rig.panel->topPanel->anchoredPosition.y);
    }
    // Driven by the slide's own tween, in and out again.
    rig.panel->Initialise(*visit);
    rig.panel->Show();
    h.Advance(2.3f);
    const float midway = rig.panel->topPanel->anchoredPosition.y;
    // These two guards make sure the slide is really under way; at either end the comparison would
    // prove nothing about the tween.
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 600);
    EXPECT_EQ(rig.creatureName->gameObject()->rectTransform()->anchoredPosition.y, rest.y + midway);
    // 3.3 s after Show the slide is over, so Hide starts from rest and the name ends 600 higher.
    h.Advance(1.0f);
    rig.panel->Hide();
    h.Advance(1.2f);
    EXPECT_EQ(rig.creatureName->gameObject()->rectTransform()->anchoredPosition.y, rest.y + 600);
}

TEST_F(MainGamePanelTest, ScoreLabelShowsTheNumber) {
    rig.panel->SetScore(1234);
    EXPECT_EQ(rig.panel->xp->text, "1234");
}

}  // namespace
