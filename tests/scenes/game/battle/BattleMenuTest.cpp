// The spell confirmation, the equipped-item panel and their coordinator.
#include <gtest/gtest.h>

#include <string>

#include "BattleRig.h"
#include "engine/render/Resources.h"
#include "game/core/ContentRecords.h"
#include "support/Harness.h"

namespace {

using battletest::BattleRig;
using battletest::IsHidden;
using battletest::IsShown;
using game::E_ActionType;

// Each test gets a fresh scene and battle screen, then drives the panels by direct calls, either
// through the coordinator rig.menu or on a panel itself. What is checked is the state left behind:
// the two canvas groups, the board's lock, the coordinator's curPanel and the profile's stocks.
class BattleMenuTest : public ::testing::Test {
  protected:
    // Must stay declared before rig: members are built in order, and the rig builds its objects in
    // this harness's scene.
    testsupport::Harness h;
    BattleRig rig{h.scene()};

    engine::CanvasGroup* ActionGroup() { return rig.actionPanel->cg; }
    engine::CanvasGroup* ItemGroup() { return rig.itemPanel->cg; }
};

TEST_F(BattleMenuTest, PanelsStartHidden) {
    // IsHidden wants alpha 0 and both input flags off, so an invisible panel that still caught
    // taps meant for the board would fail here.
    EXPECT_TRUE(IsHidden(ActionGroup()));
    EXPECT_TRUE(IsHidden(ItemGroup()));
}

TEST_F(BattleMenuTest, EachSpellFillsThePanelWithItsTextsAndPicture) {
    // The pictures have to be set before the table below, which copies the pointers as they are at
    // that moment.
    rig.actionPanel->healSprite = engine::Resources::LoadSprite("Battle/potion");
    rig.actionPanel->SpawnSprite = engine::Resources::LoadSprite("Battle/summon");
    rig.actionPanel->ShuffleSprite = engine::Resources::LoadSprite("Battle/shuffle");
    rig.actionPanel->annihilateSprite = engine::Resources::LoadSprite("Battle/annihilate");
    struct Case {
        E_ActionType action;
        const char* title;
        const char* description;
        const char* question;
        const engine::Sprite* picture;
    };
    const Case cases[] = {
        {E_ActionType::Heal, "Heal 50% hp?", "Using this heath potion will restore half of your health.",
         "Use this potion?", rig.actionPanel->healSprite},
        {E_ActionType::AddTiles, "Spawn 6 tiles?",
         "Using this mana flask will spawn additional tiles on the board.", "Use this spell?",
         rig.actionPanel->SpawnSprite},
        {E_ActionType::ShuffleTiles, "Shuffle tiles?",
         "Using this magic scroll will shuffle all the tiles on your board.", "Use this spell?",
         rig.actionPanel->ShuffleSprite},
        {E_ActionType::Annihilation, "Annihilate",
         "Using this scroll will annihilate the least frequent color tiles on the board.", "Use this spell?",
         rig.actionPanel->annihilateSprite},
    };
    for (const Case& c : cases) {
        rig.actionPanel->SetAction(c.action);
        SCOPED_TRACE(c.title);
        EXPECT_EQ(rig.actionPanel->actionType, c.action);
        EXPECT_EQ(rig.actionPanel->actionText->text, c.title);
        EXPECT_EQ(rig.actionPanel->actionDescText->text, c.description);
        EXPECT_EQ(rig.actionPanel->actionUseText->text, c.question);
        EXPECT_EQ(rig.actionPanel->actionImage->sprite, c.picture);
        // Without this, a picture that failed to load would compare null with null above and pass.
        EXPECT_NE(c.picture, nullptr);
    }
    // Any other value only sets the type.
    rig.actionPanel->SetAction(E_ActionType::None);
    // The title is still the one from the loop's last case, so Annihilation has to stay last in
    // the table.
    EXPECT_EQ(rig.actionPanel->actionText->text, "Annihilate");
}

TEST_F(BattleMenuTest, OpeningASpellLocksTheBoardAndDropsThePress) {
    // Stands for a finger already pressing the board when the menu opens.
    rig.board->touchDown = true;
    rig.menu->ShowActionMenu(E_ActionType::Heal);
    EXPECT_TRUE(IsShown(ActionGroup()));
    EXPECT_TRUE(rig.board->Locked());
    EXPECT_FALSE(rig.board->touchDown);
    EXPECT_EQ(rig.menu->curPanel, rig.actionPanel);
}

TEST_F(BattleMenuTest, DecliningReleasesTheBoardAndSpendsNothing) {
    // A copy taken before the menu opens, so the comparison at the end covers every slot, not just
    // the potion's.
    const auto stock = rig.pp->actions;
    rig.menu->ShowActionMenu(E_ActionType::Heal);
    rig.actionPanel->NoToAction();
    EXPECT_TRUE(IsHidden(ActionGroup()));
    EXPECT_FALSE(rig.board->Locked());
    EXPECT_EQ(rig.actionPanel->actionType, E_ActionType::None);
    EXPECT_EQ(rig.pp->actions, stock);
}

TEST_F(BattleMenuTest, ConfirmingCastsTheSpellWhichReleasesTheBoard) {
    rig.board->Initialise({}, rig.panel);
    rig.player->health->TakeDamage(15);  // 20 health at shield level 0
    const int potions = rig.pp->actions[game::kSlotPotion];
    rig.menu->ShowActionMenu(E_ActionType::Heal);
    rig.actionPanel->YesToAction();
    EXPECT_TRUE(IsHidden(ActionGroup()));
    EXPECT_EQ(rig.actionPanel->actionType, E_ActionType::None);
    // The blow leaves 5 of 20 health, and the potion gives back half of the full 20, not half of
    // what is left: 5 + 10 = 15.
    EXPECT_EQ(rig.player->GetHealth(), 15);
    EXPECT_EQ(rig.pp->actions[game::kSlotPotion], potions - 1);
    EXPECT_EQ(rig.pp->spellsCast[game::kSlotPotion], 1);
    EXPECT_FALSE(rig.board->Locked());
}

TEST_F(BattleMenuTest, SpellMenuOverTheItemPanelClosesItAndKeepsTheBoardLocked) {
    // The panel keeps only a pointer to the item, so the item lives in the test body for as long
    // as the panel may read it.
    game::Item blade{"Blade", "Sharp.", "blade", "", 0, 10, game::E_ItemClass::Claw};
    rig.itemPanel->weapon = &blade;
    rig.menu->ShowEquippedItem(game::E_Equipment::Sword);
    EXPECT_TRUE(IsShown(ItemGroup()));
    EXPECT_TRUE(rig.board->Locked());
    rig.menu->ShowActionMenu(E_ActionType::ShuffleTiles);
    EXPECT_TRUE(IsHidden(ItemGroup()));
    EXPECT_TRUE(IsShown(ActionGroup()));
    // Closing the item panel on the way must not release the lock that the spell menu now needs.
    EXPECT_TRUE(rig.board->Locked());
    // And the other way round.
    rig.menu->ShowEquippedItem(game::E_Equipment::Sword);
    EXPECT_TRUE(IsHidden(ActionGroup()));
    rig.menu->HideEquippedITem();
    EXPECT_TRUE(IsHidden(ItemGroup()));
    // Only when the last panel closes with no other taking its place does curPanel go back to null
    // and the board come free.
    EXPECT_EQ(rig.menu->curPanel, nullptr);
    EXPECT_FALSE(rig.board->Locked());
}

TEST_F(BattleMenuTest, ItemPanelShowsTheChosenItemWithItsLevelBar) {
    game::Item blade{"Rusty Blade", "Seen better days.", "blade", "", 10, 30, game::E_ItemClass::Claw};
    game::Item shield{"Oak Shield", "Knotty.", "oak", "", 0, 8, game::E_ItemClass::Tree};
    // Two different pictures, so that showing the wrong item's sprite is caught.
    const engine::Sprite* bladeSprite = engine::Resources::LoadSprite("Battle/attack");
    const engine::Sprite* shieldSprite = engine::Resources::LoadSprite("Battle/heart");
    rig.itemPanel->weapon = &blade;
    rig.itemPanel->shield = &shield;
    rig.itemPanel->weaponSprite = bladeSprite;
    rig.itemPanel->shieldSprite = shieldSprite;
    struct Case {
        game::E_Equipment which;
        int weaponLevel, shieldLevel;
        const char* name;
        const engine::Sprite* picture;
        float bar;
    };
    // The bar is 480 wide when full and grows with (level - minLevel) / (maxLevel - minLevel). The
    // blade at 20 gives 10 / 20 * 480 = 240, the shield at 2 gives 2 / 8 * 480 = 120. At 45 the
    // blade's share would be 35 / 20, which is held at 1.
    const Case cases[] = {
        {game::E_Equipment::Sword, 10, 0, "Rusty Blade", bladeSprite, 0},     // at minLevel: empty
        {game::E_Equipment::Sword, 20, 0, "Rusty Blade", bladeSprite, 240},   // half way
        {game::E_Equipment::Sword, 30, 0, "Rusty Blade", bladeSprite, 480},   // at maxLevel: full
        {game::E_Equipment::Shield, 30, 2, "Oak Shield", shieldSprite, 120},  // shield uses shieldLevel
        {game::E_Equipment::Potion, 15, 2, "Rusty Blade", bladeSprite, 120},  // anything else: the weapon
        {game::E_Equipment::Sword, 45, 0, "Rusty Blade", bladeSprite,
         480},  // beyond the item: bar stays full
    };
    for (const Case& c : cases) {
        // Both levels are set in every case, before ShowItem, so nothing carries over from the
        // case before and a bar drawn from the wrong level shows up.
        rig.pp->weaponLevel = c.weaponLevel;
        rig.pp->shieldLevel = c.shieldLevel;
        rig.itemPanel->ShowItem(c.which);
        // The width is part of the trace because several cases share the blade's name.
        SCOPED_TRACE(c.name + std::to_string(c.bar));
        EXPECT_EQ(rig.itemPanel->itemName->text, c.name);
        EXPECT_EQ(rig.itemPanel->itemImage->sprite, c.picture);
        EXPECT_FLOAT_EQ(rig.itemPanel->itemLevelBarTR->sizeDelta.x, c.bar);
        // Only the width follows the level; the height stays 30 even when the bar is empty.
        EXPECT_EQ(rig.itemPanel->itemLevelBarTR->sizeDelta.y, 30);
        EXPECT_TRUE(IsShown(ItemGroup()));
    }
}

}  // namespace
