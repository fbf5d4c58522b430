/*
 * Plays the four chest reveals on one canvas and checks what each shows, when its parts appear and
 * what a reset leaves. The rig builds the object trees and wires the controllers; the fixture adds
 * a profile, a visit and one frame, after which the parts are hidden. A test sets the profile and
 * the chest first, because Initialise reads both to choose sprites and texts. Show then starts the
 * animation, and the tests advance the harness clock to sample scales, texts and angles at chosen
 * moments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/rewards/BeamRotator.h"
#include "game/rewards/LocationUpgradeController.h"
#include "game/rewards/NewItemController.h"
#include "game/rewards/SpellRewardController.h"
#include "game/rewards/UpgradeController.h"
#include "scenes/game/game_scene/VisitRig.h"
#include "support/Harness.h"

namespace {

using battletest::ImageOn;
using battletest::TextOn;
using battletest::UI;
using battletest::VisitRig;
using engine::GameObject;
using engine::RectTransform;
using game::E_Equipment;

// The four reveals of a chest on one canvas, over a visit of the first location.
struct RevealRig {
    game::NewItemController* newItem = nullptr;
    game::UpgradeController* upgrade = nullptr;
    game::SpellRewardController* spell = nullptr;
    game::LocationUpgradeController* map = nullptr;
    RectTransform* newItemBanner = nullptr;

    // Gives each reveal its own subtree under the canvas and assigns the fields a scene would
    // assign. Some are left out on purpose of the wiring: the new item's beamRotator, itemClassCG
    // and itemClassImage and the upgrade's itemRT are found by the controllers themselves, so the
    // components they look for must exist in these trees.
    explicit RevealRig(GameObject* canvas) {
        GameObject* n = UI(canvas, "NewItem");
        GameObject* beams = UI(n, "Beams");
        beams->AddComponent<game::BeamRotator>();
        engine::Image* item = ImageOn(n, "Item");
        newItemBanner = UI(item->gameObject(), "Banner")->rectTransform();
        GameObject* holder = UI(n, "Class");
        // The emblem fades through this group: itemClassCG is not assigned below, yet its alpha is
        // expected to go from 0 to 1.
        holder->AddComponent<engine::CanvasGroup>();
        ImageOn(holder, "Emblem");
        newItem = n->AddComponent<game::NewItemController>();
        newItem->itemImage = item;
        newItem->itemRT = item->gameObject()->rectTransform();
        newItem->itemName = TextOn(item->gameObject(), "Name");
        newItem->foundText = TextOn(n, "Found");
        newItem->lightBeamsRT = beams->rectTransform();
        newItem->weaponNameFlagRT = newItemBanner;
        newItem->itemClassRT = holder->rectTransform();

        GameObject* u = UI(canvas, "Upgrade");
        RectTransform* uBeams = UI(u, "Beams")->rectTransform();
        engine::Image* uItem = ImageOn(u, "Item");
        upgrade = u->AddComponent<game::UpgradeController>();
        upgrade->itemImage = uItem;
        upgrade->dmgBonusText = TextOn(u, "Bonus");
        upgrade->lightBeamsRT = uBeams;
        upgrade->itemKindText = TextOn(u, "Kind");
        // The test expects exactly these two words, which shows that the text comes from the
        // controller's fields and follows the kind of reward.
        upgrade->weaponWord = "blade";
        upgrade->shieldWord = "buckler";

        GameObject* s = UI(canvas, "Spell");
        RectTransform* sBeams = UI(s, "Beams")->rectTransform();
        engine::Image* picture = ImageOn(s, "Picture");
        spell = s->AddComponent<game::SpellRewardController>();
        spell->rewardRT = picture->gameObject()->rectTransform();
        spell->itemImage = picture;
        spell->itemName = TextOn(picture->gameObject(), "Name");
        // The spell test compares sprites by path, so the paths here and in its table of cases
        // have to stay the same.
        spell->healSprite = engine::Resources::LoadSprite("Battle/potion");
        spell->shuhuffleSprite = engine::Resources::LoadSprite("Battle/shuffle");
        spell->summonSprite = engine::Resources::LoadSprite("Battle/summon");
        spell->annihilateSprite = engine::Resources::LoadSprite("Battle/annihilate");
        spell->lightBeamsRT = sBeams;

        GameObject* m = UI(canvas, "Map");
        RectTransform* mBeams = UI(m, "Beams")->rectTransform();
        GameObject* mapPicture = UI(m, "Picture");
        map = m->AddComponent<game::LocationUpgradeController>();
        map->rewardRT = mapPicture->rectTransform();
        map->itemName = TextOn(mapPicture, "Name");
        map->lightBeamsRT = mBeams;
    }
};

// Reads x alone and lets it stand for the whole scale; a check through this helper says nothing
// about y or z.
float ScaleOf(const RectTransform* rt) {
    return rt->localScale.x;
}

class RewardPresentationsTest : public ::testing::Test {
  protected:
    // Declaration order matters here: the rig needs the harness's scene, and the reveals need the
    // rig's canvas. Members are destroyed in reverse, so the visit goes first and the harness
    // last.
    testsupport::Harness h;
    VisitRig rig{h.scene(), false};
    RevealRig reveals{rig.canvas};
    std::unique_ptr<game::GameData> visit;

    void SetUp() override {
        // Both levels are set before the visit is made, so it carries the level 2 items. A test
        // that raises a level to 3 then has a different item to find.
        rig.pp->weaponLevel = 2;
        rig.pp->shieldLevel = 2;
        visit = rig.Visit(0);
        h.Frame();  // the reveals start hidden
    }
    // A chest holding `reward`, already applied to the profile as the generator does.
    void Chest(E_Equipment reward) { visit->rewards = {game::DungeonReward{reward}}; }
};

TEST_F(RewardPresentationsTest, EveryRevealStartsHidden) {
    for (const RectTransform* rt :
         {reveals.newItem->lightBeamsRT, reveals.newItem->itemRT, reveals.upgrade->lightBeamsRT,
          reveals.upgrade->itemRT, reveals.spell->rewardRT, reveals.spell->lightBeamsRT,
          reveals.map->rewardRT, reveals.map->lightBeamsRT})
        EXPECT_EQ(ScaleOf(rt), 0) << rt->gameObject()->name();
    EXPECT_EQ(reveals.newItem->itemClassCG->alpha, 0);
    // The parts were found on the reveal's own objects.
    EXPECT_EQ(reveals.newItem->beamRotator,
              reveals.newItem->lightBeamsRT->gameObject()->GetComponent<game::BeamRotator>());
    // The rig never sets itemRT, so this equality holds only if the controller took it from its
    // picture's own object.
    EXPECT_EQ(reveals.upgrade->itemRT, reveals.upgrade->itemImage->gameObject()->rectTransform());
}

TEST_F(RewardPresentationsTest, ANewItemReloadsTheVisitsItemsAndPlaysItsSteps) {
    // Kept so the test can tell a reloaded weapon from the one the visit was made with.
    const game::Item* before = visit->weapon;
    rig.pp->weaponLevel = 3;  // the chest's Sword moved the player onto the next weapon
    Chest(E_Equipment::Sword);
    game::NewItemController& c = *reveals.newItem;
    c.Initialise(*visit);

    const game::Item* sickle = rig.db->GetItem(E_Equipment::Sword, 3);
    // Levels 2 and 3 must name different items, or the checks below would pass without any reload.
    ASSERT_NE(sickle, before);
    EXPECT_EQ(visit->weapon, sickle);
    EXPECT_EQ(visit->weaponSprite->path(), "Items/" + sickle->itemImage);
    EXPECT_EQ(c.itemImage->sprite, visit->weaponSprite);
    EXPECT_EQ(c.itemName->text, sickle->itemName);
    // The message is only stored at this point; the visible text stays empty until the second
    // step.
    EXPECT_EQ(c.foundTextToShow, sickle->itemFoundMessage);
    EXPECT_EQ(c.itemClassImage->sprite, visit->weaponClass);
    EXPECT_EQ(c.foundText->text, "");
    // The closed banner has its full height of 166 and no width. Unrolling changes the width
    // alone, from 0 to 326.
    EXPECT_EQ(reveals.newItemBanner->sizeDelta, (engine::Vec2{0, 166}));

    c.Show();
    h.Frame();
    EXPECT_GT(ScaleOf(c.lightBeamsRT), 0);  // step 1: the beams burst out
    EXPECT_EQ(ScaleOf(c.itemRT), 0);
    // The waits add up to about 0.2, 0.45, 0.65 and 1.45 seconds after Show. Each sample lies
    // inside or just after a step, so changing a delay or duration in the controller may mean
    // moving these times too.
    h.Advance(0.2f);
    EXPECT_EQ(c.foundText->text, sickle->itemFoundMessage);  // step 2: message and item
    EXPECT_GT(ScaleOf(c.itemRT), 0);
    // The item is already growing while the banner is still closed, which pins the order of steps
    // two and three.
    EXPECT_EQ(reveals.newItemBanner->sizeDelta.x, 0);
    h.Advance(0.25f);
    EXPECT_GT(reveals.newItemBanner->sizeDelta.x, 0);  // step 3: banner and emblem
    h.Advance(0.2f);
    EXPECT_EQ(reveals.newItemBanner->sizeDelta, (engine::Vec2{326, 166}));
    EXPECT_FLOAT_EQ(c.itemClassCG->alpha, 1);
    EXPECT_FLOAT_EQ(ScaleOf(c.itemClassRT), 2.6f);
    h.Advance(0.8f);
    // By now the growth has ended, and the scales must rest at their final values: 1.6 for the
    // beams and 1.3 for the item.
    EXPECT_FLOAT_EQ(ScaleOf(c.lightBeamsRT), 1.6f);
    EXPECT_FLOAT_EQ(ScaleOf(c.itemRT), 1.3f);

    // Step 4: the beams keep turning, four degrees a second.
    const float angle = c.lightBeamsRT->localEulerAngles.z;
    h.Advance(1.0f);
    // One second at four degrees a second gives 4. The tolerance absorbs the rounding of a sum
    // made frame by frame.
    EXPECT_NEAR(c.lightBeamsRT->localEulerAngles.z - angle, 4.0f, 1e-3);
}

// The same controller must follow the reward kind: with a Shield in the chest it reloads the
// shield from shieldLevel and takes the shield's picture and emblem instead of the weapon's.
TEST_F(RewardPresentationsTest, ANewShieldShowsTheShieldAndItsEmblem) {
    rig.pp->shieldLevel = 3;
    Chest(E_Equipment::Shield);
    reveals.newItem->Initialise(*visit);
    const game::Item* shield = rig.db->GetItem(E_Equipment::Shield, 3);
    EXPECT_EQ(visit->shield, shield);
    EXPECT_EQ(reveals.newItem->itemName->text, shield->itemName);
    EXPECT_EQ(reveals.newItem->itemImage->sprite, visit->shieldSprite);
    EXPECT_EQ(reveals.newItem->itemClassImage->sprite, visit->shieldClass);
}

TEST_F(RewardPresentationsTest, AnUpgradeShowsTheCarriedItemAndAlwaysPlusOne) {
    // Both passes use the same controller and leave the profile at level 2, so the picture shown
    // is that of the item already carried.
    for (const E_Equipment reward : {E_Equipment::Sword, E_Equipment::Shield}) {
        SCOPED_TRACE(reward == E_Equipment::Sword ? "weapon" : "shield");
        Chest(reward);
        game::UpgradeController& c = *reveals.upgrade;
        c.Initialise(*visit);
        EXPECT_EQ(c.itemImage->sprite,
                  reward == E_Equipment::Sword ? visit->weaponSprite : visit->shieldSprite);
        c.Show();
        // The bonus and the word are still empty at 0.3 seconds and present at 0.5, so they arrive
        // together between the two samples.
        h.Advance(0.3f);
        EXPECT_EQ(c.dmgBonusText->text, "");
        EXPECT_EQ(c.itemKindText->text, "");
        h.Advance(0.2f);
        EXPECT_EQ(c.dmgBonusText->text, "+1");
        // The scene's word for the upgraded item comes with it.
        EXPECT_EQ(c.itemKindText->text, reward == E_Equipment::Sword ? "blade" : "buckler");
        h.Advance(1.0f);
        EXPECT_FLOAT_EQ(ScaleOf(c.itemRT), 1.3f);
        EXPECT_FLOAT_EQ(ScaleOf(c.lightBeamsRT), 1.6f);
        // Returns the reveal to its hidden state, so the shield pass does not begin with the
        // sword's texts and scales.
        c.Reset();
        EXPECT_EQ(c.itemKindText->text, "");
    }
}

TEST_F(RewardPresentationsTest, ASpellShowsItsPictureAndNameAndAnythingElseKeepsThem) {
    struct Case {
        E_Equipment reward;
        const char* sprite;
        const char* name;
    };
    // The order counts: the Sword row comes last and expects what the Annihilate row left behind.
    const Case cases[] = {{E_Equipment::Potion, "Battle/potion", "potion"},
                          {E_Equipment::Shuffle, "Battle/shuffle", "shuffle"},
                          {E_Equipment::Summon, "Battle/summon", "summon"},
                          {E_Equipment::Annihilate, "Battle/annihilate", "annihilate"},
                          // Not a spell: the last spell's picture and name stay.
                          {E_Equipment::Sword, "Battle/annihilate", "annihilate"}};
    game::SpellRewardController& c = *reveals.spell;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chest(k.reward);
        c.Initialise(*visit);
        ASSERT_NE(c.itemImage->sprite, nullptr);
        EXPECT_EQ(c.itemImage->sprite->path(), k.sprite);
        EXPECT_EQ(c.itemName->text, k.name);
        // Initialise only fills in the picture and name; nothing grows until Show.
        EXPECT_EQ(ScaleOf(c.rewardRT), 0);
    }
    c.Show();
    h.Advance(1.4f);
    EXPECT_FLOAT_EQ(ScaleOf(c.rewardRT), 2.3f);
    EXPECT_FLOAT_EQ(ScaleOf(c.lightBeamsRT), 1.6f);
}

TEST_F(RewardPresentationsTest, AMapIsANewLocationOnlyAfterTheFirstBossDefeat) {
    game::LocationUpgradeController& c = *reveals.map;
    Chest(E_Equipment::Location);
    // One defeat comes first, so the title has to change back for 0 and stay so for 2. Exactly one
    // defeat gives the new location, not one or more.
    for (const auto& [defeats, title] :
         {std::pair{1, "New Location"}, std::pair{0, "Location Cleared"}, std::pair{2, "Location Cleared"}}) {
        // Index 9 is the boss's entry in the location's defeat counts.
        visit->location.locationData->enemyDefeated[9] = defeats;
        c.Initialise(*visit);
        EXPECT_EQ(c.itemName->text, title) << defeats << " boss defeats";
    }
    c.Show();
    h.Advance(1.4f);
    EXPECT_FLOAT_EQ(ScaleOf(c.rewardRT), 3.0f);
}

TEST_F(RewardPresentationsTest, ResetInMidRevealStopsEverythingAndHidesTheParts) {
    rig.pp->weaponLevel = 3;
    Chest(E_Equipment::Sword);
    reveals.newItem->Initialise(*visit);
    reveals.upgrade->Initialise(*visit);
    reveals.map->Initialise(*visit);
    // The chest is swapped before the spell reveal reads it, because a Sword is not a spell and
    // would set no picture or name there.
    Chest(E_Equipment::Potion);
    reveals.spell->Initialise(*visit);
    game::RewardBase* all[] = {reveals.newItem, reveals.upgrade, reveals.spell, reveals.map};
    for (game::RewardBase* r : all) r->Show();
    h.Advance(0.5f);  // everything half way: beams and pictures growing, the banner unrolling
    // Makes sure there is something to hide; if nothing had started, the checks after the reset
    // would prove nothing.
    ASSERT_GT(ScaleOf(reveals.newItem->itemRT), 0);
    ASSERT_GT(reveals.newItem->foundText->text.size(), 0u);
    // Taken before the reset and compared exactly at the end: Reset neither turns the beams back
    // nor lets them turn on.
    const float angle = reveals.newItem->lightBeamsRT->localEulerAngles.z;

    for (game::RewardBase* r : all) r->Reset();
    // Run twice, right after the reset and again 1.5 seconds later, so a tween or delayed step
    // that survived would show in the second pass.
    auto hidden = [&] {
        EXPECT_EQ(ScaleOf(reveals.newItem->lightBeamsRT), 0);
        EXPECT_EQ(ScaleOf(reveals.newItem->itemRT), 0);
        EXPECT_EQ(reveals.newItem->foundText->text, "");
        EXPECT_EQ(reveals.newItem->itemName->text, "");
        EXPECT_EQ(reveals.newItem->itemClassCG->alpha, 0);
        EXPECT_EQ(reveals.newItemBanner->sizeDelta, (engine::Vec2{0, 166}));
        EXPECT_EQ(ScaleOf(reveals.upgrade->itemRT), 0);
        EXPECT_EQ(ScaleOf(reveals.upgrade->lightBeamsRT), 0);
        EXPECT_EQ(reveals.upgrade->dmgBonusText->text, "");
        EXPECT_EQ(ScaleOf(reveals.spell->rewardRT), 0);
        EXPECT_EQ(ScaleOf(reveals.spell->lightBeamsRT), 0);
        EXPECT_EQ(ScaleOf(reveals.map->rewardRT), 0);
        EXPECT_EQ(ScaleOf(reveals.map->lightBeamsRT), 0);
    };
    hidden();
    // Nothing runs on: no tween brings a part back, no "+1" arrives, the beams stand still.
    h.Advance(1.5f);
    hidden();
    EXPECT_EQ(reveals.newItem->lightBeamsRT->localEulerAngles.z, angle);
    // Scales alone could miss a tween that has no visible effect, so the tween system is asked
    // directly about the new item's object.
    EXPECT_FALSE(engine::Tween::IsTweening(*reveals.newItem->gameObject()));
}

TEST_F(RewardPresentationsTest, TheBeamsTurnOnlyOnFramesTheyAreAskedTo) {
    game::BeamRotator* rotator = reveals.newItem->beamRotator;
    RectTransform* beams = reveals.newItem->lightBeamsRT;
    // Starting from 10 shows that the rotator adds to the current angle rather than setting one.
    beams->localEulerAngles.z = 10;
    rotator->RotateBeam();  // this frame's share of four degrees a second
    EXPECT_NEAR(beams->localEulerAngles.z, 10 + 4.0f * engine::Time::deltaTime(), 1e-5);
    const float after = beams->localEulerAngles.z;
    h.Advance(1.0f);  // frames without a call: no turn, and none to catch up later
    EXPECT_EQ(beams->localEulerAngles.z, after);
    // Adds one frame's share again. Had the idle second been saved up, the angle would jump by
    // about four degrees more.
    rotator->RotateBeam();
    EXPECT_NEAR(beams->localEulerAngles.z, after + 4.0f * engine::Time::deltaTime(), 1e-5);
}

}  // namespace
