// Player, Enemy and their health bars.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BattleRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Resources.h"
#include "game/services/AudioHandler.h"
#include "game/services/SoundBook.h"
#include "support/Harness.h"

namespace {

using battletest::BattleRig;
using game::E_PlayerType;
using game::HealthBarManager;

// The rig builds its combatants in the harness's scene, so h must stay declared before rig:
// members are constructed in that order and destroyed in reverse.
class CombatantsTest : public ::testing::Test {
  protected:
    testsupport::Harness h;
    BattleRig rig{h.scene()};

    float BarWidth(const HealthBarManager* bar) { return bar->healthbar->sizeDelta.x; }
    // The sources go onto the object before the handler, then a frame runs, and only then is the
    // clip record emptied, so that whatever plays at start-up is not counted among a test's own
    // sounds.
    void StartAudio() {
        engine::GameObject* o = h.scene().NewObject("Audio", nullptr, false);
        for (int i = 0; i < game::AudioHandler::kSourceCount; ++i) o->AddComponent<engine::AudioSource>();
        game::SoundBook::Shared().AssignTo(*o->AddComponent<game::AudioHandler>());
        h.Frame();
        h.ClearPlayedClips();
    }
};

struct BarCase {
    int max;
    std::vector<int> hits;  // negative: a heal
    int expected;
    std::string label;
};

TEST_F(CombatantsTest, BarFollowsDamageAndHealing) {
    // Hits run left to right from a full bar. For 21 with {20, -1} the damage leaves 1 and the
    // heal adds 10, the integer half of the maximum, which gives 11.
    const BarCase cases[] = {
        {21, {}, 21, "21/21"},        // full bar
        {21, {7}, 14, "14/21"},       // two thirds
        {21, {25}, 0, "0/21"},        // overkill stops at 0
        {21, {20, -1}, 11, "11/21"},  // heal at 1 adds 21 / 2 = 10
        {21, {-1}, 21, "21/21"},      // heal at full changes nothing
        {21, {5, -1}, 21, "21/21"},   // heal never passes the maximum
        {20, {20, -1}, 10, "10/20"},  // heal works from 0 as well
    };
    // One bar serves all the cases. SetHealth sets the maximum and fills the bar, which wipes out
    // what the case before left behind.
    for (const BarCase& c : cases) {
        HealthBarManager* bar = rig.player->health;
        bar->SetHealth(c.max);
        // A negative entry only selects Heal, which takes no amount, so its size has no effect.
        for (int hit : c.hits) hit < 0 ? bar->Heal() : bar->TakeDamage(hit);
        SCOPED_TRACE(c.label);
        EXPECT_EQ(bar->curHealth, c.expected);
        EXPECT_EQ(bar->healthText->text, c.label);
        // A full bar is 450 wide and shrinks with the share left: 14 of 21 gives 14 * 450 / 21 =
        // 300.
        EXPECT_FLOAT_EQ(BarWidth(bar), static_cast<float>(c.expected) * 450.0f / static_cast<float>(c.max));
        EXPECT_EQ(bar->IsDead(), c.expected == 0);
    }
}

// With a maximum of 0 the share left would be 0 / 0, which is NaN in floating point. NaN compares
// equal to nothing, so the width check passes only if the bar handles this case apart.
TEST_F(CombatantsTest, BarWithoutHealthIsEmptyNotUndefined) {
    HealthBarManager* bar = rig.enemy->health;
    bar->SetHealth(0);
    EXPECT_EQ(BarWidth(bar), 0.0f);
    EXPECT_EQ(bar->healthText->text, "0/0");
    EXPECT_TRUE(bar->IsDead());
}

TEST_F(CombatantsTest, EachSideHasItsColoursAndHitSound) {
    struct Side {
        HealthBarManager* bar;
        game::E_SoundType sound;
        engine::Color background, fill;
    };
    const Side sides[] = {
        {rig.player->health,
         game::E_SoundType::PlayerHit,
         {0.145f, 0.269f, 0.109f, 1},
         {0.367f, 0.641f, 0.273f, 1}},
        {rig.enemy->health, game::E_SoundType::EnemyHit, {0.285f, 0.082f, 0.082f, 1}, {1, 0, 0, 1}},
    };
    for (const Side& s : sides) {
        EXPECT_EQ(s.bar->hitSound, s.sound);
        // The bar's children are found by position: child 0 is the background and child 1 the
        // fill. Reordering them in the scene would swap the two colours checked here.
        EXPECT_EQ(s.bar->gameObject()->child(0)->GetComponent<engine::Image>()->color, s.background);
        EXPECT_EQ(s.bar->gameObject()->child(1)->GetComponent<engine::Image>()->color, s.fill);
        EXPECT_EQ(s.bar->healthText->color, s.fill);
    }
}

TEST_F(CombatantsTest, HitsPlayTheirSidesSound) {
    StartAudio();
    rig.player->SetPlayer(20, "");
    rig.enemy->SetCreature(nullptr, "Rat", 10, {1, 2});
    rig.player->TakeDamage(2, 1);
    rig.enemy->TakeDamage(3, 5);
    const auto& played = h.playedClips();
    // Stops the test here if a sound is absent, since the next lines index both entries. They rely
    // on clips being recorded in the order of the hits.
    ASSERT_EQ(played.size(), 2u);
    // A search from position 0 backwards can only match at the start, so this asks whether the
    // clip name begins with the prefix; whatever follows it may differ.
    EXPECT_EQ(played[0].rfind("playerHit", 0), 0u) << played[0];
    EXPECT_EQ(played[1].rfind("enemyHit", 0), 0u) << played[1];
}

TEST_F(CombatantsTest, PlayerAlwaysReadsYouAndHealsWithALogLine) {
    rig.player->SetPlayer(24, "Sir Nobody");
    EXPECT_EQ(rig.player->playereName->text, "you");
    rig.player->TakeDamage(20, 3);
    EXPECT_EQ(rig.player->GetHealth(), 4);
    EXPECT_FALSE(rig.player->IsDead());
    // The heal adds half of the maximum, not of what is left: 24 - 20 = 4, then 4 + 12 = 16. The
    // next blow of 30 exceeds that and kills.
    rig.player->Heal();
    EXPECT_TRUE(h.HasLogLine("Healing"));
    EXPECT_EQ(rig.player->GetHealth(), 16);
    rig.player->TakeDamage(30, 1);
    EXPECT_TRUE(rig.player->IsDead());
}

TEST_F(CombatantsTest, PlayerHitShowsABloodDropThatFadesAndMoves) {
    h.Frame();  // the drop takes its first random place
    engine::Image* dropImage = rig.drop->bloodImage;
    EXPECT_EQ(dropImage->color.a, 0.0f);
    const engine::Vec2 firstPlace = rig.drop->bloodTransform->anchoredPosition;
    rig.player->SetPlayer(20, "");
    rig.player->TakeDamage(1, 1);
    h.Advance(0.3f);
    EXPECT_EQ(dropImage->color.a, 1.0f);  // still opaque while the 255-scale fade is above 1
    // Now 1.1 s after the hit, the fade must have ended and the drop must have taken its next
    // place, no more than 50 from the centre on either axis.
    h.Advance(0.8f);
    EXPECT_EQ(dropImage->color, engine::Color::Clear());
    EXPECT_NE(rig.drop->bloodTransform->anchoredPosition, firstPlace);
    const engine::Vec2 p = rig.drop->bloodTransform->anchoredPosition;
    EXPECT_TRUE(std::abs(p.x) <= 50 && std::abs(p.y) <= 50);
}

// The player's blows rise from their own place as the creature's do, and the drop's fade runs on.
TEST_F(CombatantsTest, PlayerHitShowsItsNumberRisingThenClears) {
    rig.player->SetPlayer(20, "");
    rig.player->TakeDamage(3, 1);
    EXPECT_EQ(rig.playerDamageLabel->text, "3");
    EXPECT_EQ(rig.player->dmgTextRT->anchoredPosition, (engine::Vec2{150, 70}));
    h.Advance(0.5f);
    // Half a second is expected to cover about half of the rise. The margin of 6 leaves room for
    // the position moving in whole frames.
    EXPECT_NEAR(rig.player->dmgTextRT->anchoredPosition.y, 70 + 0.5f * game::Player::kDamageRise, 6);
    EXPECT_EQ(rig.player->dmgTextRT->anchoredPosition.x, 150);
    rig.player->TakeDamage(5, 3);  // a second blow starts again from the bottom
    EXPECT_EQ(rig.playerDamageLabel->text, "5");
    EXPECT_EQ(rig.player->dmgTextRT->anchoredPosition, (engine::Vec2{150, 70}));
    h.Advance(0.3f);
    EXPECT_EQ(rig.drop->bloodImage->color.a, 1.0f) << "the drop is not stopped by the number";
    // 1.05 s after the second blow but 1.55 s after the first. Had the first number's ending
    // stayed active, it would have emptied the label by now.
    h.Advance(0.75f);
    EXPECT_EQ(rig.playerDamageLabel->text, "5") << "the first number's end does not clear the second";
    // 1.25 s after the second blow its own ending has run. Both blows still count towards health:
    // 20 - 3 - 5 = 12.
    h.Advance(0.2f);
    EXPECT_EQ(rig.playerDamageLabel->text, "");
    EXPECT_EQ(rig.player->GetHealth(), 12);
}

TEST_F(CombatantsTest, CreatureSetUpFillsPictureNameBarAndBoardDamageList) {
    const engine::Sprite* rat = engine::Resources::LoadSprite("Creatures/1");
    rig.enemy->SetCreature(rat, "Gutter Rat", 10, {1, 2});
    EXPECT_EQ(rig.enemy->creatureImage->sprite, rat);
    EXPECT_EQ(rig.enemy->creatureName->text, "Gutter Rat");
    EXPECT_EQ(rig.enemy->health->healthText->text, "10/10");
    // The creature's damage list has to reach the board as well, with the stored length matching
    // its two entries.
    EXPECT_EQ(rig.board->SetDamageList(), (std::vector<int>{1, 2}));
    EXPECT_EQ(rig.board->enemyDamageListLength, 2);
}

TEST_F(CombatantsTest, DamageNumberRisesThenClears) {
    rig.enemy->SetCreature(nullptr, "Rat", 30, {1, 2});
    rig.enemy->TakeDamage(7, 4);
    EXPECT_EQ(rig.damageLabel->text, "7");
    EXPECT_EQ(rig.enemy->dmgTextRT->anchoredPosition, (engine::Vec2{-300, -50}));
    // The number climbs 180 from -50 to 130, straight up. At 0.55 s it should be about half way,
    // near 40, and by 1.15 s at the top with its text cleared.
    h.Advance(0.55f);
    const engine::Vec2 mid = rig.enemy->dmgTextRT->anchoredPosition;
    EXPECT_EQ(mid.x, -300);
    EXPECT_NEAR(mid.y, -50 + 0.5f * 180, 6);
    h.Advance(0.6f);
    EXPECT_NEAR(rig.enemy->dmgTextRT->anchoredPosition.y, 130, 0.01);
    EXPECT_EQ(rig.damageLabel->text, "");
    EXPECT_EQ(rig.enemy->health->curHealth, 23);
}

TEST_F(CombatantsTest, SecondHitRestartsTheNumberAndTheFirstNeverClearsIt) {
    rig.enemy->SetCreature(nullptr, "Rat", 30, {1, 2});
    rig.enemy->TakeDamage(4, 3);
    h.Advance(0.5f);
    rig.enemy->TakeDamage(9, 6);
    EXPECT_EQ(rig.damageLabel->text, "9");
    EXPECT_EQ(rig.enemy->dmgTextRT->anchoredPosition, (engine::Vec2{-300, -50}));
    // The first number's tween would have ended here; the second is still rising.
    h.Advance(0.7f);
    EXPECT_EQ(rig.damageLabel->text, "9");
    // 1.2 s after the second hit, so this time the number's own ending clears the label.
    h.Advance(0.5f);
    EXPECT_EQ(rig.damageLabel->text, "");
}

TEST_F(CombatantsTest, PictureShakesForAFifthOfASecondAndComesToRest) {
    rig.enemy->SetCreature(nullptr, "Rat", 30, {1, 2});
    engine::RectTransform* picture = rig.enemy->imgRect;
    rig.enemy->TakeDamage(1, 2);
    h.Advance(0.05f);
    // The second shake starts 0.05 s into the first, so two of them work on the same rotation. The
    // picture must neither turn past 10 degrees nor be left tilted when both are over.
    rig.enemy->TakeDamage(1, 2);  // overlapping shakes
    bool turned = false;
    // Samples six frames, about 0.1 s. A single frame may happen to show no tilt, so it is enough
    // that one of them does.
    for (int i = 0; i < 6; ++i) {
        h.Frame();
        const float z = picture->localEulerAngles.z;
        EXPECT_LE(std::abs(z), 10.0f);
        turned = turned || z != 0;
    }
    EXPECT_TRUE(turned);
    h.Advance(0.3f);
    EXPECT_EQ(picture->localEulerAngles, (engine::Vec3{}));
}

TEST_F(CombatantsTest, CreatureHitSplattersBloodThatFades) {
    rig.enemy->SetCreature(nullptr, "Rat", 30, {1, 2});
    // blood1: +45 degrees, 20 up, the third splatter picture; then the coin: a second splatter
    h.ScriptInts({45, 20, 2, 1});
    // Scripted numbers are used up in order, so these three must follow the four for blood1: the
    // coin of 1 is what makes the second splatter draw its own angle, height and picture.
    h.ScriptInts({30, 10, 0});  // blood2
    rig.enemy->TakeDamage(2, 3);
    engine::Image* blood1 = rig.splatter->blood1;
    engine::Image* blood2 = rig.splatter->blood2;
    ASSERT_EQ(rig.splatter->bloodSplatters.size(), 3u);
    EXPECT_EQ(blood1->sprite, rig.splatter->bloodSplatters[2]);
    EXPECT_EQ(blood2->sprite, rig.splatter->bloodSplatters[0]);
    EXPECT_EQ(blood1->gameObject()->rectTransform()->localEulerAngles.z, 45);
    EXPECT_EQ(blood1->gameObject()->rectTransform()->anchoredPosition, (engine::Vec2{0, 20}));
    h.Frame();
    // The first splatter starts partly transparent, at 173 of 255, which is about 0.68.
    EXPECT_NEAR(blood1->color.a, 173.0f / 255.0f, 0.01);
    EXPECT_EQ(blood2->color.a, 0.0f);  // waits 0.4 s
    h.Advance(0.45f);
    EXPECT_GT(blood2->color.a, 0.5f);
    // About 1.77 s after the hit both fades are over, including the one that began 0.4 s late.
    h.Advance(1.3f);
    EXPECT_EQ(blood1->color.a, 0.0f);
    EXPECT_EQ(blood2->color.a, 0.0f);
    // The next hit turns blood1 further from where it was.
    h.ScriptInts({100, 0, 1, 0});
    // The turn adds up over hits: 45 + 100 = 145. The coin is 0 here, so no second splatter
    // follows and four numbers are enough.
    rig.enemy->TakeDamage(2, 3);
    EXPECT_EQ(blood1->gameObject()->rectTransform()->localEulerAngles.z, 145);
}

}  // namespace
