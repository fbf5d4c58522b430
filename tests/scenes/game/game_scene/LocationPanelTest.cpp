/*
 * Drives the location title card through its life: Initialise fills it and makes it invisible,
 * Show fades and zooms it in, Hide dismisses it. No visit controller is built, so the card moves
 * only when a test calls it and steps the harness clock. One eased value drives the whole fade;
 * the tests read it back from the picture's alpha and hold the scale, texts and plates to it.
 */
#include <gtest/gtest.h>

#include "VisitRig.h"
#include "game/game_scene/LocationPanel.h"
#include "scenes/game/LocationPanelLayout.h"
#include "support/Harness.h"

namespace {

using battletest::IsHidden;
using battletest::IsShown;
using battletest::VisitRig;
using engine::Color;

class LocationPanelTest : public ::testing::Test {
  protected:
    // The order of these members matters: the rig builds into the harness's scene, the visit
    // points into the rig's tables and player data, and card refers to an object the rig made.
    testsupport::Harness h;
    VisitRig rig{h.scene(), false};
    std::unique_ptr<game::GameData> visit = rig.Visit(3);
    game::LocationPanel& card = *rig.titleCard;

    bool ButtonUp() { return rig.setOff->gameObject()->activeSelf(); }
    float Scale() { return card.locationRT->localScale.x; }
};

TEST_F(LocationPanelTest, TheCardFindsItsPicturesAndStartsHidden) {
    EXPECT_EQ(card.locationRT, card.locationImage->gameObject()->rectTransform());
    EXPECT_EQ(card.cardImage, card.imgRT->gameObject()->GetComponent<engine::Image>());
    EXPECT_TRUE(IsHidden(card.cg));
}

TEST_F(LocationPanelTest, InitialiseFillsTheCardAndMakesEverythingInvisible) {
    // Switched on first, so the last check proves that Initialise takes the button down rather
    // than finding it down already.
    rig.setOff->gameObject()->SetActive(true);
    card.Initialise(*visit);
    const game::LocationInfo& info = *visit->location.locationInfo;
    EXPECT_EQ(card.locationName->text, info.locationName);
    EXPECT_EQ(card.locationText->text, info.locationDescription);
    EXPECT_EQ(card.locationImage->sprite, visit->locationSprite);
    // Without this the sprite comparison above would also pass with two null pointers.
    ASSERT_NE(visit->locationSprite, nullptr);
    EXPECT_EQ(card.locationRT->localScale, (engine::Vec3{1.2f, 1.2f, 1.2f}));
    EXPECT_EQ(card.locationImage->color, (Color{1, 1, 1, 0}));
    EXPECT_EQ(card.cardImage->color, (Color{1, 1, 1, 0}));
    EXPECT_EQ(card.locationName->color, Color::Clear());
    EXPECT_EQ(card.locationText->color, Color::Clear());
    EXPECT_EQ(card.cardParts[0]->color.a, 0);
    EXPECT_FALSE(ButtonUp());
}

TEST_F(LocationPanelTest, ShowSettlesFromTheZoomWhileFadingInAndRaisesTheButtonAt1Point9Seconds) {
    card.Initialise(*visit);
    card.Show();
    EXPECT_TRUE(IsShown(card.cg));
    h.Advance(0.15f);
    EXPECT_EQ(Scale(), 1.2f);  // the fade waits 0.2 s
    h.Advance(0.9f);           // 1.05 s: half way through the fade's time
    EXPECT_GT(Scale(), 1.0f);
    EXPECT_LT(Scale(), 1.2f);
    const float v = card.cardImage->color.a;
    EXPECT_GT(v, 0.5f);  // easing out: more than half faded in
    EXPECT_LT(v, 1.0f);
    // The zoom follows the same eased value as the alpha: at v = 0.75 the scale is 1.2 - 0.15 =
    // 1.05, and at v = 1 it rests at 1.
    EXPECT_NEAR(Scale(), 1.2f - 0.2f * v, 1e-5);
    EXPECT_EQ(card.locationName->color, (Color{0.367f, 0.305f, 0.246f, v}));
    EXPECT_EQ(card.locationText->color, (Color{0.77f, 0.625f, 0.477f, v}));
    EXPECT_EQ(card.locationImage->color, (Color{1, 1, 1, v}));
    // The plate's edge and fill fade in with the card in their own colours.
    const Color plates[] = {scenes::kTitlePlateEdgeColor, scenes::kTitlePlateColor};
    ASSERT_EQ(card.cardParts.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // A plate's own alpha is scaled by v, so a see-through plate stays see-through: a resting
        // alpha of 0.5 at v = 0.8 would give 0.4.
        EXPECT_NEAR(card.cardParts[i]->color.a, plates[i].a * v, 1e-5);
        EXPECT_EQ(card.cardParts[i]->color.r, plates[i].r);
        EXPECT_EQ(card.cardParts[i]->color.b, plates[i].b);
    }

    // Frame by frame from here: never before 1.9 s.
    float shownAt = -1;
    // At most 120 frames. If the button never rises, shownAt stays -1 and fails the lower bound
    // below.
    for (int frame = 0; frame < 2 * 60 && shownAt < 0; ++frame) {
        h.Frame();
        // The frame has already run when the button is read, hence frame + 1: frame 50 gives 1.05
        // + 51/60 = 1.9 s.
        if (ButtonUp()) shownAt = 1.05f + static_cast<float>(frame + 1) / 60.0f;
    }
    EXPECT_GE(shownAt, 1.9f - 1e-3f);
    EXPECT_LE(shownAt, 1.9f + 1.0f / 60.0f + 1e-3f);
    h.Advance(0.4f);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(card.locationName->color, (Color{0.367f, 0.305f, 0.246f, 1}));
    EXPECT_EQ(card.cardImage->color, Color::White());
}

TEST_F(LocationPanelTest, LeavingAt1Point9SecondsHidesTheCardAtOnceAndTheFadeFinishesUnseen) {
    card.Initialise(*visit);
    card.Show();
    h.Advance(1.92f);
    ASSERT_TRUE(ButtonUp());
    // The fade must still be running here, or Hide would take its other path and switch the card
    // off at once.
    ASSERT_LT(card.cardImage->color.a, 1.0f);
    card.Hide();
    EXPECT_TRUE(IsHidden(card.cg));
    EXPECT_FALSE(ButtonUp());
    EXPECT_TRUE(card.gameObject()->activeSelf()) << "switched off only once the fade has ended";
    // Time for the fade to end, which must switch the card off without showing it or raising the
    // button again.
    h.Advance(0.5f);
    EXPECT_EQ(card.cardImage->color, Color::White());
    EXPECT_TRUE(IsHidden(card.cg));
    EXPECT_FALSE(ButtonUp());
    EXPECT_FALSE(card.gameObject()->activeSelf());
}

// A card dismissed after its fade is switched off at once; shown again it is on and fades in anew.
TEST_F(LocationPanelTest, ADismissedCardIsSwitchedOffAndShowBringsItBack) {
    card.Initialise(*visit);
    card.Show();
    h.Advance(2.5f);
    ASSERT_EQ(card.cardImage->color, Color::White());
    EXPECT_TRUE(card.gameObject()->activeSelf()) << "shown: stays on";
    card.Hide();
    EXPECT_FALSE(card.gameObject()->activeSelf());
    // Initialise has to come before the second Show: it puts the alpha back to 0, so that 1.05 s
    // later the card is again part way through a fade.
    card.Initialise(*visit);
    card.Show();
    EXPECT_TRUE(card.gameObject()->activeSelf());
    EXPECT_TRUE(IsShown(card.cg));
    h.Advance(1.05f);
    EXPECT_GT(card.cardImage->color.a, 0.5f);
    EXPECT_LT(card.cardImage->color.a, 1.0f);
    h.Advance(1.5f);
    EXPECT_TRUE(card.gameObject()->activeSelf());
    EXPECT_EQ(card.cardImage->color, Color::White());
}

}  // namespace
