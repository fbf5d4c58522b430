/*
 * Checks the gallery by building its view in a test scene, tapping location buttons and reading
 * back what the panel then shows. The fixture's builder callback stores the built view, and the
 * helpers reach the panel through it. Profile data is shared with the panel, so when a test
 * changes it matters: before the first frame to shape the tiles, or later to show that an open
 * view keeps its old lock state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ArtCatalog.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menu_scene/CreatureGalleryItem.h"
#include "game/menu_scene/GalleryPanel.h"
#include "scenes/menu/GalleryViewLayout.h"
#include "scenes/menu/SideViewRig.h"

namespace scenes {
namespace {

using test::SideViewRig;

// Members are constructed in declaration order, so `view` must stay ahead of `rig` and `h`: the
// callback assigns to it through `this`.
struct GalleryViewTest : ::testing::Test {
    GalleryView view;
    SideViewRig rig{[this](engine::GameObject* canvas) {
        view = BuildGalleryView(canvas);
        return view.group;
    }};
    testsupport::Harness h{1, test::kViewScene};

    // Goes through `view` on each call, so it follows whichever view the builder stored last,
    // including after a scene reload.
    game::GalleryPanel& panel() const { return *view.panel; }
    // Both pages are checked, so having both or neither active fails this test and its counterpart
    // alike.
    bool OnLorePage() const {
        return panel().lorePanel->activeSelf() && !panel().locationPanel->activeSelf();
    }
    bool OnLocationPage() const {
        return !panel().lorePanel->activeSelf() && panel().locationPanel->activeSelf();
    }
    void TapLocation(int i) { h.Tap(panel().locationButtons[static_cast<std::size_t>(i)]->gameObject()); }
    game::CreatureGalleryItem& Tile(int slot) const {
        return *panel().monsterList[static_cast<std::size_t>(slot)];
    }
};

TEST_F(GalleryViewTest, OpensOnTheLorePageAndALocationButtonOpensItsPage) {
    // One kill count per tile slot: slot 0 has 5, slot 1 none, slot 9 has 2.
    SideViewRig::profile().locationData[0].enemyDefeated = {5, 0, 1, 0, 0, 0, 0, 0, 0, 2};
    h.Frame();
    EXPECT_TRUE(OnLorePage());
    TapLocation(0);
    ASSERT_TRUE(OnLocationPage());
    EXPECT_EQ(panel().locationName->text, "Ravenless Town");
    EXPECT_EQ(panel().locationImage->sprite, engine::Resources::LoadSprite("Locations/location_01"));
    EXPECT_FALSE(panel().locationLore->text.empty());
    // Must stop the test on a mismatch, since the slots below index this list up to 9.
    ASSERT_EQ(panel().monsterList.size(), 10u);
    const struct {
        int slot;
        const char* picture;
        engine::Color tint;
        const char* name;
        const char* slain;
    } tiles[] = {
        {0, "Creatures/1", engine::Color::White(), "Gutter Rat", "5"},
        {1, "Creatures/2", engine::Color::Black(), "", "0"},  // never slain: its outline in black
        {2, "Creatures/3", engine::Color::White(), "Mangy Stray", "1"},
        {9, "Creatures/10", engine::Color::White(), "The Raven Eater", "2"},
    };
    for (const auto& t : tiles) {
        const game::CreatureGalleryItem& tile = Tile(t.slot);
        const std::string shown =
            t.tint == engine::Color::Black() ? engine::ArtCatalog::BarePath(t.picture) : t.picture;
        // Without this, two failed loads would compare equal as null in the sprite check.
        ASSERT_NE(engine::Resources::LoadSprite(shown), nullptr) << shown;
        EXPECT_EQ(tile.creatureImage->sprite, engine::Resources::LoadSprite(shown)) << t.slot;
        EXPECT_EQ(tile.creatureImage->color, t.tint) << t.slot;
        EXPECT_EQ(tile.creatureNameText->text, t.name) << t.slot;
        EXPECT_EQ(tile.creatureKilledText->text, t.slain) << t.slot;
    }
}

TEST_F(GalleryViewTest, EveryOpeningStartsOnTheLorePage) {
    h.Frame();
    // Each pass ends on a location page, so the second and third prove that reopening resets it.
    for (int opening = 0; opening < 3; ++opening) {
        rig.Show(false);
        panel().SetPrologLore();  // as the menu does before it opens the gallery
        rig.Show(true);
        h.Frame();
        EXPECT_TRUE(OnLorePage()) << "opening " << opening;
        TapLocation(8);
        EXPECT_TRUE(OnLocationPage());
        EXPECT_EQ(panel().locationName->text, "Forbidden Forest");
    }
}

TEST_F(GalleryViewTest, ALockedLocationsButtonIsDarkAndCannotBeTappedUntilTheMenuIsEnteredAgain) {
    h.Frame();
    engine::Button* keep = panel().locationButtons[1];
    EXPECT_FALSE(keep->interactable);
    EXPECT_EQ(keep->gameObject()->GetComponent<engine::Image>()->color, game::GalleryPanel::kLockedTint);
    TapLocation(1);
    EXPECT_TRUE(OnLorePage());
    SideViewRig::profile().locationData[1].locationUnlocked = true;  // unlocked while the menu is up
    // The button stays locked because the profile change alone does not refresh it; the reload
    // below does.
    TapLocation(1);
    EXPECT_TRUE(OnLorePage());
    h.LoadScene(test::kViewScene);
    h.Frame();
    TapLocation(1);
    EXPECT_TRUE(OnLocationPage());
    EXPECT_EQ(panel().locationName->text, "Unkept Keep");
    EXPECT_EQ(Tile(0).creatureImage->color, engine::Color::Black());
    // Picture numbers continue across locations: the first uses 1 to 10, so slot 0 here is 11.
    EXPECT_EQ(Tile(0).creatureImage->sprite,
              engine::Resources::LoadSprite(engine::ArtCatalog::BarePath("Creatures/11")));
}

}  // namespace
}  // namespace scenes
