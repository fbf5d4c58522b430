/*
 * Drives the UI controller through visits to a location on the headless engine and checks the live
 * profile, the saved file and the panels. A test usually calls StartAt to begin the visit, may
 * pick the creature with FaceCreatureAt, reports the battle through SomeoneWon or Win, and moves
 * on with WinLooseScreenContinue. The visit points at the location data inside the live profile,
 * so battle results land there directly, while Saved reads a separate copy back from disk. The
 * later tests cover what comes between battles: unlocks, level-ups, chests and adverts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "VisitRig.h"
#include "game/core/IShowHideable.h"
#include "game/core/SaveFile.h"
#include "game/game_scene/GameUIManager.h"
#include "game/rewards/RewardGenerator.h"
#include "support/Harness.h"

namespace {

using battletest::VisitRig;
using game::E_PlayerType;

class GameUIManagerTest : public ::testing::Test {
  protected:
    // Must stay above rig, which is built from its scene and has to be destroyed before it.
    testsupport::Harness h;
    VisitRig rig{h.scene(), true};

    // The visit starts at location `index` (as if chosen on the map) on the first frame.
    void StartAt(int index) {
        game::Location loc;
        // The location has to be in place before the first frame, because a start without one
        // falls back to location 0. locationData is a pointer into the profile, not a copy.
        loc.locationInfo = rig.db->GetLocation(index);
        loc.locationData = &rig.pp->locationData[static_cast<std::size_t>(index)];
        rig.pp->curLocation = loc;
        h.Frame();
    }
    // Usable only once a frame has run: before that gameData is still null.
    game::GameData& visit() { return *rig.ui->gameData; }
    game::LocationData& here() { return *visit().location.locationData; }
    // Makes the coming creature the one at `position` of the visited location.
    void FaceCreatureAt(int position) {
        const int number =
            visit().location.locationInfo->possibleMonsters[static_cast<std::size_t>(position)];
        // possibleMonsters holds creature numbers counted from one, while GetEnemyCreature takes
        // an index counted from zero: number 12 is index 11.
        visit().enemy = rig.db->GetEnemyCreature(number - 1);
    }
    game::PlayerData Saved() {
        game::PlayerData saved;
        // If the file cannot be read, the test is marked as failed but goes on with a default
        // profile.
        EXPECT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), saved).ok());
        return saved;
    }
    // Needs a started visit. Tests that check the creature's record set the enemy first.
    void Win() { rig.ui->SomeoneWon(E_PlayerType::Player, 6, 4, 3, 150); }
};

TEST_F(GameUIManagerTest, BareStartTakesTheFirstLocationAndStartsABattle) {
    h.Frame();
    ASSERT_TRUE(rig.pp->curLocation.has_value());
    EXPECT_EQ(rig.pp->curLocation->locationInfo, rig.db->GetLocation(0));
    EXPECT_EQ(rig.pp->curLocation->locationData, &rig.pp->locationData[0]);
    EXPECT_EQ(visit().location.locationInfo, rig.db->GetLocation(0));
    EXPECT_EQ(rig.ui->curPanel, rig.panel);
    EXPECT_EQ(rig.enemy->creatureName->text, visit().enemy->creatureName);
    EXPECT_EQ(rig.itemPanel->weapon, visit().weapon);
    EXPECT_EQ(rig.itemPanel->weaponLevel->text, std::to_string(rig.pp->weaponLevel));
    Saved();  // choosing the location saved the profile
}

TEST_F(GameUIManagerTest, StartKeepsALocationChosenOnTheMap) {
    StartAt(4);
    EXPECT_EQ(visit().location.locationInfo, rig.db->GetLocation(4));
    EXPECT_EQ(visit().location.locationData, &rig.pp->locationData[4]);
}

TEST_F(GameUIManagerTest, LossCountsTheBattleSavesAndShowsAnEmptyResult) {
    StartAt(0);
    const int xp = rig.pp->xp;
    rig.ui->SomeoneWon(E_PlayerType::Enemy, 3, 2, 9, 0);
    // A lost battle counts as encountered, but not as slain, and brings no experience.
    EXPECT_EQ(rig.pp->enemiesEncountered, 1);
    EXPECT_EQ(rig.pp->enemiesSlain, 0);
    EXPECT_EQ(rig.pp->xp, xp);
    EXPECT_FALSE(rig.ui->lvlUp);
    EXPECT_EQ(here().maxEnemyDefeatedIndex, 0);
    EXPECT_EQ(Saved().enemiesEncountered, 1);
    EXPECT_EQ(rig.result->text1->text, "The Vile");
    EXPECT_EQ(rig.result->cg->alpha, 1);
    // The battle's top panel must not take input while the result is showing.
    EXPECT_FALSE(rig.panel->topPanel->gameObject()->GetComponent<engine::CanvasGroup>()->interactable);
}

TEST_F(GameUIManagerTest, WinRecordsTheCreatureTheExperienceAndSaves) {
    StartAt(0);
    FaceCreatureAt(3);
    const int levelBefore = rig.pp->level;
    const int xpBefore = rig.pp->xp;
    Win();
    EXPECT_EQ(rig.pp->enemiesEncountered, 1);
    EXPECT_EQ(rig.pp->enemiesSlain, 1);
    EXPECT_EQ(here().enemyDefeated[3], 1);
    // The stored value is the position plus one: beating position 3 gives 4, and 0 means nothing
    // has been beaten here yet.
    EXPECT_EQ(here().maxEnemyDefeatedIndex, 4);
    // Either may rise, since a level-up can leave xp lower than before.
    EXPECT_TRUE(rig.pp->level > levelBefore || rig.pp->xp > xpBefore);
    EXPECT_EQ(rig.ui->lvlUp, rig.pp->level > levelBefore);
    // The file must already hold the new values when SomeoneWon returns; nothing else in this test
    // asks for a save.
    const game::PlayerData saved = Saved();
    EXPECT_EQ(saved.enemiesSlain, 1);
    EXPECT_EQ(saved.xp, rig.pp->xp);
    EXPECT_EQ(saved.level, rig.pp->level);
    EXPECT_EQ(saved.locaitonData[0].enemyDefeated[3], 1);
    EXPECT_EQ(saved.locaitonData[0].maxEnemyDefeatedIndex, 4);
    EXPECT_EQ(rig.result->text1->text, "You");
    EXPECT_EQ(rig.result->text3->text, "1 creature");
    EXPECT_TRUE(h.HasLogLine("Player WON"));

    // A weaker creature afterwards keeps the furthest position reached.
    rig.ui->WinLooseScreenContinue();
    FaceCreatureAt(1);
    Win();
    EXPECT_EQ(here().enemyDefeated[1], 1);
    // Position 1 alone would give 2, so the larger 4 has to win.
    EXPECT_EQ(here().maxEnemyDefeatedIndex, 4);
}

TEST_F(GameUIManagerTest, CreatureMissingFromTheLocationIsCountedButNotRecorded) {
    StartAt(0);
    // The creature is not among the location's possibleMonsters, so there is no position to record
    // it under.
    game::EnemyCreature stranger{"Stranger", "999", 5, {1, 2}};
    visit().enemy = &stranger;
    // A copy, because here() refers to the live data that Win could change.
    const game::LocationData before = here();
    Win();
    EXPECT_EQ(rig.pp->enemiesSlain, 1);
    EXPECT_EQ(here(), before);
}

TEST_F(GameUIManagerTest, FirstBossDefeatUnlocksTheNextLocationOnce) {
    struct Case {
        int index;
        bool unlocks;
    };
    // Winning at index 7 leaves the next location closed, and index 9 is the last, with none after
    // it. The others open their neighbour.
    for (const Case c : {Case{2, true}, Case{0, true}, Case{6, true}, Case{7, false}, Case{9, false}}) {
        SCOPED_TRACE("location index " + std::to_string(c.index));
        rig.pp->locationData = {};
        // The first frame starts the visit only once, so later cases put their location straight
        // into the running visit.
        if (!rig.ui->gameData) StartAt(c.index);
        game::Location loc{rig.db->GetLocation(c.index),
                           &rig.pp->locationData[static_cast<std::size_t>(c.index)]};
        rig.ui->gameData->location = loc;
        // Position 9 is the last of the ten and holds the boss.
        FaceCreatureAt(9);
        Win();
        // For index 9 the next would be 10, past the end of the array, so the check is left out.
        if (c.index + 1 < game::kLocationCount) {
            EXPECT_EQ(rig.pp->locationData[static_cast<std::size_t>(c.index) + 1].locationUnlocked,
                      c.unlocks);
        }
        EXPECT_EQ(rig.ui->locationUnlocked, c.unlocks);
        if (c.unlocks) {
            EXPECT_TRUE(Saved().locaitonData[static_cast<std::size_t>(c.index) + 1].locationUnlocked);
        }
        // The second defeat finds the next location open already.
        rig.ui->WinLooseScreenContinue();
        // Continuing clears the flag, so a true value after the second win could only come from
        // that win.
        EXPECT_FALSE(rig.ui->locationUnlocked);
        // Continuing has begun another battle, so location and creature are set again to repeat
        // the same boss fight.
        rig.ui->gameData->location = loc;
        FaceCreatureAt(9);
        Win();
        EXPECT_FALSE(rig.ui->locationUnlocked);
        rig.ui->WinLooseScreenContinue();
    }
}

TEST_F(GameUIManagerTest, UnlockingTheEighthLocationEarnsItsAchievement) {
    StartAt(6);
    // Opens indices 0 to 6, seven locations. The boss win at index 6 then opens index 7, the
    // eighth.
    for (int i = 0; i < 7; ++i) rig.pp->locationData[static_cast<std::size_t>(i)].locationUnlocked = true;
    FaceCreatureAt(9);
    Win();
    EXPECT_TRUE(rig.pp->locationData[7].locationUnlocked);
    EXPECT_TRUE(rig.pp->achievements[1]);
    EXPECT_TRUE(Saved().achievements[1]);
}

TEST_F(GameUIManagerTest, RoomEntryAfterTheFirstBossOfTheEighthLocationAsksForTheExpansionStory) {
    struct Case {
        int bossDefeats;
        bool asks;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        // The flag would otherwise stay up from the first case and make the second one fail.
        rig.pp->shouldShowExpansionAnim = false;
        if (!rig.ui->gameData) StartAt(7);
        // 10 stands for position 9, the boss, as beaten. The number of boss defeats then decides:
        // 1 asks for the story, 2 does not.
        here().maxEnemyDefeatedIndex = 10;
        here().enemyDefeated[9] = c.bossDefeats;
        rig.ui->ShowBoard();
        EXPECT_EQ(rig.pp->shouldShowExpansionAnim, c.asks);
    }
}

TEST_F(GameUIManagerTest, ContinuingStartsTheNextBattleOfTheVisit) {
    StartAt(0);
    h.Advance(3.2f);
    EXPECT_TRUE(rig.board->dirtyTiles->activeSelf());
    rig.ui->SomeoneWon(E_PlayerType::Enemy, 2, 1, 4, 0);
    // Taken down by hand, so that finding it active at the end shows the second battle's entrance
    // really ran.
    rig.board->dirtyTiles->SetActive(false);
    h.Advance(1.2f);
    // A loss raises neither flag, so both are set here to see that continuing clears them.
    rig.ui->lvlUp = true;
    rig.ui->locationUnlocked = true;
    rig.ui->WinLooseScreenContinue();
    EXPECT_FALSE(rig.ui->lvlUp);
    EXPECT_FALSE(rig.ui->locationUnlocked);
    EXPECT_EQ(rig.ui->curPanel, rig.panel);
    // The new creature shows below the board again, its entrance still to come.
    EXPECT_EQ(rig.panel->creatureImage->color, engine::Color::White());
    EXPECT_EQ(rig.panel->creatureImageRT->anchoredPosition, (engine::Vec2{0, -600}));
    h.Advance(0.2f);
    EXPECT_EQ(rig.result->cg->alpha, 0);
    // Together with the 0.2 above this makes 3.2 seconds since continuing, the same time the first
    // entrance was given.
    h.Advance(3.0f);
    EXPECT_TRUE(rig.board->dirtyTiles->activeSelf());
    // Battles are counted when they end, so starting the second one adds nothing.
    EXPECT_EQ(rig.pp->enemiesEncountered, 1);
}

TEST_F(GameUIManagerTest, ContinuingTakesAPendingAdvertReward) {
    StartAt(0);
    rig.ui->SomeoneWon(E_PlayerType::Enemy, 2, 1, 4, 0);
    // adReward is static and outlives the fixture, so a value that was not taken would leak into
    // later tests.
    game::RewardGenerator::adReward = game::E_Equipment::Shield;
    rig.ui->WinLooseScreenContinue();
    EXPECT_EQ(game::RewardGenerator::adReward, game::E_Equipment::None);
    // Without a chest panel the visit goes on to the next battle and counts no chest.
    EXPECT_EQ(rig.ui->curPanel, rig.panel);
    EXPECT_EQ(rig.pp->numOfRewards, 0);
}

// Stands in for a chest panel: counts what the controller asks of it.
struct CountingPanel : game::IShowHideable {
    int initialised = 0, shown = 0, hidden = 0;
    void Initialise(game::GameData&) override { ++initialised; }
    void Show() override { ++shown; }
    void Hide() override { ++hidden; }
};

TEST_F(GameUIManagerTest, RoomEntryWithAChestPanelRollsForAChest) {
    StartAt(0);
    CountingPanel chest;
    rig.ui->rewardPanel = &chest;
    // Scripted numbers are used up in order. With a chest panel set, entering a room rolls first:
    // 10 leads to a battle, 95 to a chest.
    h.ScriptInts({10});  // no chest: a battle
    rig.ui->ShowBoard();
    EXPECT_EQ(chest.shown, 0);
    EXPECT_EQ(rig.ui->curPanel, rig.panel);
    h.ScriptInts({95, 50, 0});  // a chest: the roll, the filter's roll, the pick
    rig.ui->ShowBoard();
    EXPECT_EQ(chest.initialised, 1);
    EXPECT_EQ(chest.shown, 1);
    EXPECT_EQ(visit().rewards.size(), 1u);
    EXPECT_FALSE(visit().isRewardFromAd);
    EXPECT_EQ(rig.pp->numOfRewards, 1);
    // chest is a local that dies before the rig does, so the controller must not keep its address.
    rig.ui->rewardPanel = nullptr;
}

TEST_F(GameUIManagerTest, ContinuingShowsTheLevelUpBeforeAnAdvertChest) {
    struct Case {
        const char* what;
        bool levelUp;
        bool levelPanelShown, chestShown;
        int chestsCounted;
    };
    const Case cases[] = {
        {"level-up: its panel, the advert chest is not presented", true, true, false, 0},
        {"no level-up: the advert chest opens and is counted", false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAt(0);
        CountingPanel levelUp, chest;
        rig.ui->lvlUpPanel = &levelUp;
        rig.ui->rewardPanel = &chest;
        // The count carries over between passes, so it starts from zero for each case.
        rig.pp->numOfRewards = 0;
        rig.ui->SomeoneWon(E_PlayerType::Enemy, 2, 1, 4, 0);
        // Set after SomeoneWon, since a loss does not raise it.
        rig.ui->lvlUp = c.levelUp;
        game::RewardGenerator::adReward = game::E_Equipment::Shield;
        rig.ui->WinLooseScreenContinue();
        EXPECT_EQ(levelUp.shown == 1, c.levelPanelShown);
        EXPECT_EQ(chest.shown == 1, c.chestShown);
        // The pending reward is used up in both cases, even when the level-up panel takes its
        // place and no chest is counted.
        EXPECT_EQ(game::RewardGenerator::adReward, game::E_Equipment::None);
        EXPECT_EQ(rig.pp->numOfRewards, c.chestsCounted);
        if (c.chestShown) {
            EXPECT_TRUE(visit().isRewardFromAd);
        }
        EXPECT_FALSE(rig.ui->lvlUp);
        rig.ui->lvlUpPanel = nullptr;
        rig.ui->rewardPanel = nullptr;
    }
}

TEST_F(GameUIManagerTest, AdvertCloseTakesTheFlagDown) {
    StartAt(0);
    rig.ads.ready = true;
    // The win brings the count from 2 to 3, and with an advert ready the result panel shows its
    // flag.
    rig.pp->enemiesSlain = 2;
    Win();
    ASSERT_TRUE(rig.result->flagShown);
    rig.ui->HideAdFlag();
    EXPECT_FALSE(rig.result->flagShown);
}

}  // namespace
