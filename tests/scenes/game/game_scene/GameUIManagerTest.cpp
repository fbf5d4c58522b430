#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VisitRig.h"
#include "engine/core/Random.h"
#include "game/achievements/AchievementHandler.h"
#include "game/core/IShowHideable.h"
#include "game/core/SaveFile.h"
#include "game/game_scene/GameUIManager.h"
#include "game/rewards/RewardGenerator.h"
#include "support/Harness.h"
#include "support/clients/FakeGameServicesClient.h"

namespace {

using battletest::IsHidden;
using battletest::IsShown;
using battletest::VisitRig;
using game::E_Equipment;
using game::E_PlayerType;

class GameUIManagerTest : public ::testing::Test {
  protected:
    testsupport::Harness h;
    VisitRig rig{h.scene(), true};

    // The visit starts at location `index` (as if chosen on the map) on the first frame.
    void StartAt(int index) {
        // The location has to be set before the first frame, because the controller takes the
        // first location when it finds none chosen. Its data is a pointer into the profile, not a
        // copy.
        game::Location loc;
        loc.locationInfo = rig.db->GetLocation(index);
        loc.locationData = &rig.pp->locationData[static_cast<std::size_t>(index)];
        rig.pp->curLocation = loc;
        h.Frame();
    }
    // Valid only once a frame has run; before that gameData is empty.
    game::GameData& visit() { return *rig.ui->gameData; }
    game::LocationData& here() { return *visit().location.locationData; }
    // Makes the coming creature the one at `position` of the visited location.
    void FaceCreatureAt(int position) {
        // The location lists creatures by numbers counted from 1, while the database is indexed
        // from 0, hence the subtraction below. The position itself also counts from 0, so 9 is the
        // tenth creature, the boss.
        const int number =
            visit().location.locationInfo->possibleMonsters[static_cast<std::size_t>(position)];
        visit().enemy = rig.db->GetEnemyCreature(number - 1);
    }
    // Reads the profile back from its file, so it shows what was saved and not what is in memory.
    // The check inside also fails the test when no readable save exists.
    game::PlayerData Saved() {
        game::PlayerData saved;
        EXPECT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), saved).ok());
        return saved;
    }
    void Win() { rig.ui->SomeoneWon(E_PlayerType::Player, 6, 4, 3, 150); }
};

TEST_F(GameUIManagerTest, BareStartTakesTheFirstLocationAndOpensItsTitleCard) {
    h.Frame();
    ASSERT_TRUE(rig.pp->curLocation.has_value());
    EXPECT_EQ(rig.pp->curLocation->locationInfo, rig.db->GetLocation(0));
    // Compares addresses: the visit must work on the profile's own entry, or its progress would be
    // lost.
    EXPECT_EQ(rig.pp->curLocation->locationData, &rig.pp->locationData[0]);
    EXPECT_EQ(visit().location.locationInfo, rig.db->GetLocation(0));
    EXPECT_EQ(rig.ui->curPanel, rig.titleCard);
    EXPECT_TRUE(IsShown(rig.titleCard->cg));
    EXPECT_EQ(rig.titleCard->locationName->text, rig.db->GetLocation(0)->locationName);
    EXPECT_TRUE(IsHidden(rig.room->cg));
    // The visit's theme fades in; no battle has begun.
    EXPECT_EQ(rig.audio->currentASPlaying, 1);
    EXPECT_EQ(rig.audio->audioSources[1]->clip, battletest::NamedClip("visit"));
    EXPECT_EQ(rig.enemy->creatureName->text, "");
    Saved();  // choosing the location saved the profile
}

TEST_F(GameUIManagerTest, StartKeepsALocationChosenOnTheMap) {
    StartAt(4);
    EXPECT_EQ(visit().location.locationInfo, rig.db->GetLocation(4));
    EXPECT_EQ(visit().location.locationData, &rig.pp->locationData[4]);
}

TEST_F(GameUIManagerTest, LossCountsTheBattleSavesAndShowsAnEmptyResult) {
    StartAt(0);
    // Kept for comparison, since a loss must leave the experience as it was.
    const int xp = rig.pp->xp;
    rig.ui->SomeoneWon(E_PlayerType::Enemy, 3, 2, 9, 0);
    EXPECT_EQ(rig.pp->enemiesEncountered, 1);
    EXPECT_EQ(rig.pp->enemiesSlain, 0);
    EXPECT_EQ(rig.pp->xp, xp);
    EXPECT_FALSE(rig.ui->lvlUp);
    EXPECT_EQ(here().maxEnemyDefeatedIndex, 0);
    EXPECT_EQ(Saved().enemiesEncountered, 1);
    EXPECT_EQ(rig.result->text1->text, "The Vile");
    EXPECT_EQ(rig.result->cg->alpha, 1);
    // With the result on screen, the battle's top panel must not take input.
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
    // The furthest position counts from 1 although the array counts from 0: beating entry 3 gives
    // 4, which leaves 0 to mean that nothing has been beaten.
    EXPECT_EQ(here().maxEnemyDefeatedIndex, 4);
    // A win may raise the level, and the experience left afterwards can then be lower than before,
    // so either increase is accepted.
    EXPECT_TRUE(rig.pp->level > levelBefore || rig.pp->xp > xpBefore);
    EXPECT_EQ(rig.ui->lvlUp, rig.pp->level > levelBefore);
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
    // Entry 1 would give a furthest position of 2; the 4 reached earlier must stand.
    FaceCreatureAt(1);
    Win();
    EXPECT_EQ(here().enemyDefeated[1], 1);
    EXPECT_EQ(here().maxEnemyDefeatedIndex, 4);
}

TEST_F(GameUIManagerTest, CreatureMissingFromTheLocationIsCountedButNotRecorded) {
    StartAt(0);
    // This creature is not taken from the database and matches none of the location's creatures.
    // The win still counts in the totals, but the location's own record must stay exactly the
    // same.
    game::EnemyCreature stranger{"Stranger", "999", 5, {1, 2}};
    visit().enemy = &stranger;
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
    // Beating the boss opens the next location from index 0 up to index 6. Index 7 must not open
    // index 8, and neither does index 9 unlock anything.
    for (const Case c : {Case{2, true}, Case{0, true}, Case{6, true}, Case{7, false}, Case{9, false}}) {
        SCOPED_TRACE("location index " + std::to_string(c.index));
        // Closes and empties all the locations between cases, as the profile is shared by the
        // whole loop.
        rig.pp->locationData = {};
        // The controller starts only once, so just the first case goes through StartAt. Later
        // cases replace the location in the visit that is already running.
        if (!rig.ui->gameData) StartAt(c.index);
        game::Location loc{rig.db->GetLocation(c.index),
                           &rig.pp->locationData[static_cast<std::size_t>(c.index)]};
        rig.ui->gameData->location = loc;
        FaceCreatureAt(9);
        Win();
        // Index 9 has no following entry, and reading one would go past the end of the array.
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
        EXPECT_FALSE(rig.ui->locationUnlocked);
        rig.ui->gameData->location = loc;
        FaceCreatureAt(9);
        Win();
        // The flag tells of a new unlock, not of an open location, so beating the boss again must
        // leave it false.
        EXPECT_FALSE(rig.ui->locationUnlocked);
        rig.ui->WinLooseScreenContinue();
    }
}

TEST_F(GameUIManagerTest, UnlockingTheEighthLocationEarnsItsAchievement) {
    StartAt(6);
    // Opens indices 0 to 6, seven locations. The boss win at index 6 then opens the eighth, which
    // is what earns the achievement.
    for (int i = 0; i < 7; ++i) rig.pp->locationData[static_cast<std::size_t>(i)].locationUnlocked = true;
    FaceCreatureAt(9);
    Win();
    EXPECT_TRUE(rig.pp->locationData[7].locationUnlocked);
    EXPECT_TRUE(rig.pp->achievements[1]);
    EXPECT_TRUE(Saved().achievements[1]);
}

// A new profile holds the two hidden locations open from its first start; the unlock quests are
// checked when a boss's first fall opens a location, not before, and what they earn is reported.
TEST_F(GameUIManagerTest, TheFirstBossFallOfANewProfileChecksTheUnlockQuests) {
    // Declared in the test, so it is gone before the fixture's members are. The handler is reached
    // through a static pointer and must let go of this client before the test ends.
    testsupport::FakeGameServicesClient services;
    services.signedIn = true;
    game::AchievementHandler::ah->client = &services;
    // Three locations are open here; the boss win further down adds index 1 as the fourth. That is
    // enough for achievement 2 but not for achievement 1, which the test before reaches with
    // eight.
    for (int i : {0, 8, 9}) rig.pp->locationData[static_cast<std::size_t>(i)].locationUnlocked = true;
    StartAt(0);
    EXPECT_FALSE(rig.pp->achievements[2]) << "nothing earned at the start";
    EXPECT_TRUE(services.reports.empty());
    FaceCreatureAt(3);
    Win();
    EXPECT_FALSE(rig.pp->achievements[2]) << "a win that opens nothing checks nothing";
    rig.ui->WinLooseScreenContinue();
    FaceCreatureAt(9);
    Win();
    EXPECT_TRUE(rig.pp->locationData[1].locationUnlocked);
    EXPECT_TRUE(rig.pp->achievements[2]);
    EXPECT_FALSE(rig.pp->achievements[1]);
    EXPECT_TRUE(Saved().achievements[2]);
    // Calling back() on an empty list is undefined, so an empty pair stands in and the comparison
    // below fails in an orderly way.
    const auto last = services.reports.empty() ? std::make_pair(std::string(), 0.0) : services.reports.back();
    EXPECT_EQ(last, std::make_pair(game::AchievementHandler::Identifier(2), 100.0));
    // Must be the last step, after all the reports have been read, so that the handler keeps no
    // pointer to the client about to be destroyed.
    game::AchievementHandler::ah->client = nullptr;
}

TEST_F(GameUIManagerTest, RoomEntryAsksForTheExpansionStoryOnlyWhenAllThreeConditionsHold) {
    struct Case {
        const char* what;
        int index;  // locationID - 1
        int furthest;
        int bossDefeats;
        bool asks;
    };
    // The first case meets all the conditions and each of the others breaks just one. The boss
    // must have fallen exactly once: both 0 and 2 defeats give no request.
    const Case cases[] = {
        {"eighth location, all ten beaten, boss once", 7, 10, 1, true},
        {"the seventh location instead", 6, 10, 1, false},
        {"the ninth location instead", 8, 10, 1, false},
        {"the boss not yet the furthest", 7, 9, 1, false},
        {"the boss never beaten", 7, 10, 0, false},
        {"the boss beaten twice", 7, 10, 2, false},
    };
    StartAt(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, because a request left by the case before would look like a new
        // one.
        rig.pp->shouldShowExpansionAnim = false;
        visit().location = {rig.db->GetLocation(c.index),
                            &rig.pp->locationData[static_cast<std::size_t>(c.index)]};
        here().maxEnemyDefeatedIndex = c.furthest;
        here().enemyDefeated[9] = c.bossDefeats;
        // Taken after the case's values are set, so that the comparison shows only what entering
        // the room changes.
        const game::LocationData before = here();
        rig.ui->ShowBoard();
        EXPECT_EQ(rig.pp->shouldShowExpansionAnim, c.asks);
        EXPECT_EQ(here(), before);  // nothing else changes
        // Every room entry asks again while the conditions hold.
        rig.pp->shouldShowExpansionAnim = false;
        rig.ui->ShowBoard();
        EXPECT_EQ(rig.pp->shouldShowExpansionAnim, c.asks);
    }
}

// Stands in for the chest and level-up panels: counts what the controller asks of it and
// remembers what it was shown with.
struct CountingPanel : game::IShowHideable {
    // The counters show how often the controller called, while showing holds only the latest
    // state, which Step reads.
    int initialised = 0, shown = 0, hidden = 0;
    bool showing = false;
    bool fromAd = false;
    std::vector<game::DungeonReward> rewards;
    // Copies the source flag and the rewards at the moment of the call, so a test can still
    // examine them after the visit has moved on.
    void Initialise(game::GameData& data) override {
        ++initialised;
        fromAd = data.isRewardFromAd;
        rewards = data.rewards;
    }
    void Show() override {
        ++shown;
        showing = true;
    }
    void Hide() override {
        ++hidden;
        showing = false;
    }
};

// The visit walked step by step with the finger on the cards' buttons; the chest and the
// level-up are stand-ins whose own ends the test plays.
class VisitStepsTest : public GameUIManagerTest {
  protected:
    CountingPanel chest, levelUp;

    void SetUp() override {
        rig.ui->rewardPanel = &chest;
        rig.ui->lvlUpPanel = &levelUp;
    }
    void TearDown() override {
        rig.ui->rewardPanel = nullptr;
        rig.ui->lvlUpPanel = nullptr;
    }

    // The step the visit shows now.
    std::string Step() {
        // Joins everything visible with a plus sign, so two cards up at once give \"title+room\"
        // and fail a comparison with one name. Battle is named only when no card or panel shows
        // and the controller's current panel is the battle panel.
        std::vector<std::string> shown;
        if (IsShown(rig.titleCard->cg)) shown.push_back("title");
        if (IsShown(rig.room->cg)) shown.push_back("room");
        if (chest.showing) shown.push_back("chest");
        if (IsShown(rig.result->cg)) shown.push_back("result");
        if (levelUp.showing) shown.push_back("level-up");
        if (shown.empty() && rig.ui->curPanel == rig.panel) shown.push_back("battle");
        std::string out;
        for (const std::string& s : shown) out += (out.empty() ? "" : "+") + s;
        return out;
    }
    // Taps the enter button once it is up, with the chest roll scripted: `withChest` gives a
    // potion (the third of the first location's rewards), else a battle.
    void EnterRoom(bool withChest) {
        // Waits up to 5 s, which covers the 3.7 s the button needs after a card is shown. The
        // numbers are scripted only after this, right before the tap that uses them.
        ASSERT_TRUE(h.RunUntil([&] { return rig.enter->gameObject()->activeSelf(); }, 5));
        // With the other three already owned, a chest can only hold the missing item, at index 0.
        // It is reset on each call, since an earlier chest may have filled it.
        rig.pp->actions = {0, 1, 1, 1};  // only the potion can be found
        if (withChest)
            h.ScriptInts({95, 50, 2});
        else
            h.ScriptInts({10});
        h.Tap(rig.enter->gameObject());
        // Nothing may be left over: an unused number would be taken by a later draw and upset the
        // steps that follow.
        EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0);
    }
    void EndBattle(bool won, bool levelUpDue) {
        // Level 1 with 999 experience is close enough for a win to raise the level, while level 50
        // with 0 is far from it. The check at the end confirms that the setup had the intended
        // effect.
        rig.pp->level = levelUpDue ? 1 : 50;
        rig.pp->xp = levelUpDue ? 999 : 0;
        if (won)
            Win();
        else
            rig.ui->SomeoneWon(E_PlayerType::Enemy, 2, 1, 4, 0);
        EXPECT_EQ(rig.ui->lvlUp, levelUpDue);
    }
    // Leaves the result screen as its button would, then runs a frame so that the next step is in
    // place when Step looks.
    void Continue() {
        h.Advance(0.3f);
        rig.ui->WinLooseScreenContinue();
        h.Frame();
    }
};

TEST_F(VisitStepsTest, TheTitleCardLeadsToARoomAndEachRoomToAChestOrABattle) {
    StartAt(0);
    EXPECT_EQ(Step(), "title");
    // The button is not there before 1.9 s: a tap on its place changes nothing.
    h.Advance(1.75f);
    h.Tap(rig.setOff->gameObject());
    EXPECT_EQ(Step(), "title");
    // Brings the wait to 1.95 s, just past the 1.9 s at which the button appears.
    h.Advance(0.2f);
    // Empties the record so that the first clip found afterwards is the one the tap played.
    h.ClearPlayedClips();
    h.Tap(rig.setOff->gameObject());
    EXPECT_EQ(Step(), "room");
    EXPECT_EQ(rig.ui->curPanel, rig.room);
    EXPECT_EQ(h.playedClips().front(), "flag");
    EXPECT_NE(visit().dungeonLocationSprite, nullptr);
    EXPECT_EQ(rig.room->dungeonImage->sprite, visit().dungeonLocationSprite);

    // Nor is the room's button there before 3.7 s.
    h.Advance(3.5f);
    // 3.5 s after the room opened the button is still down, so this tap must have no effect.
    h.Tap(rig.enter->gameObject());
    EXPECT_EQ(Step(), "room");

    EnterRoom(true);
    EXPECT_EQ(Step(), "chest");
    EXPECT_EQ(rig.ui->curPanel, rig.room);  // a chest is not a step of its own
    EXPECT_FALSE(chest.fromAd);
    ASSERT_EQ(chest.rewards.size(), 1u);
    EXPECT_EQ(chest.rewards[0].rewardType, E_Equipment::Potion);
    // The item is granted when the chest opens and not when it is closed, so leaving early does
    // not lose it.
    EXPECT_EQ(rig.pp->actions[0], 1);  // already in the profile
    EXPECT_EQ(rig.pp->numOfRewards, 1);

    // The chest's second tap.
    rig.ui->HideRewardPanel();
    EXPECT_EQ(Step(), "room");
    EXPECT_EQ(chest.hidden, 1);

    EnterRoom(false);
    EXPECT_EQ(Step(), "battle");
    EXPECT_EQ(rig.ui->curPanel, rig.panel);
    EXPECT_TRUE(IsHidden(rig.room->cg));
    // currentASPlaying is the index of the source in use, so this follows the music to whichever
    // source now plays it.
    EXPECT_EQ(rig.audio->audioSources[static_cast<std::size_t>(rig.audio->currentASPlaying)]->clip,
              battletest::NamedClip("battle"));
    EXPECT_EQ(rig.enemy->creatureName->text, visit().enemy->creatureName);
    EXPECT_EQ(rig.itemPanel->weapon, visit().weapon);
    // Still 1: a room that leads to a battle must not count as a chest.
    EXPECT_EQ(rig.pp->numOfRewards, 1);
}

TEST_F(VisitStepsTest, TheResultLeadsToTheLevelUpElseTheAdvertChestElseTheNextRoom) {
    struct Case {
        const char* what;
        bool won, levelUpDue;
        E_Equipment advert;
        std::vector<std::string> steps;  // after the result
        int chestsCounted;
    };
    // A level-up takes precedence over the advert's chest: in the last case the Sword is dropped,
    // no chest is shown and none is counted. Only the loss with a Shield goes through a chest.
    const Case cases[] = {
        {"a win", true, false, E_Equipment::None, {"room"}, 0},
        {"a loss", false, false, E_Equipment::None, {"room"}, 0},
        {"a win that raises the level", true, true, E_Equipment::None, {"level-up", "room"}, 0},
        {"a loss with an advert watched", false, false, E_Equipment::Shield, {"chest", "room"}, 1},
        {"a level-up with an advert watched", true, true, E_Equipment::Sword, {"level-up", "room"}, 0},
    };
    StartAt(0);
    h.Advance(2.0f);
    h.Tap(rig.setOff->gameObject());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter runs on in the shared profile, so it is reset to count each case alone.
        rig.pp->numOfRewards = 0;
        EnterRoom(false);
        ASSERT_EQ(Step(), "battle");
        h.Advance(3.5f);
        EndBattle(c.won, c.levelUpDue);
        EXPECT_EQ(Step(), "result");
        // Set after the battle and before the result is left, which is when the controller reads
        // it. The value is static, so the check for None below also shows that it cannot leak into
        // the next case.
        game::RewardGenerator::adReward = c.advert;
        // Forced on, although no case beats a boss, to show that leaving the result clears it.
        rig.ui->locationUnlocked = true;
        Continue();
        EXPECT_FALSE(rig.ui->locationUnlocked);
        EXPECT_FALSE(rig.ui->lvlUp);
        EXPECT_EQ(game::RewardGenerator::adReward, E_Equipment::None);
        // The step after the result is recorded first; a chest or a level-up is then ended by hand
        // and the step behind it is added.
        std::vector<std::string> steps{Step()};
        if (steps.back() == "chest") {
            EXPECT_TRUE(chest.fromAd);
            ASSERT_EQ(chest.rewards.size(), 1u);
            EXPECT_EQ(chest.rewards[0].rewardType, c.advert);
            rig.ui->HideRewardPanel();
            steps.push_back(Step());
        } else if (steps.back() == "level-up") {
            // The end of the level-up sequence.
            levelUp.showing = false;
            rig.ui->GoToNextLocation();
            steps.push_back(Step());
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(rig.pp->numOfRewards, c.chestsCounted);
        EXPECT_EQ(rig.ui->curPanel, rig.room);
        // The beaten or victorious creature no longer shows.
        EXPECT_EQ(rig.panel->creatureImage->color, engine::Color::Clear());
        // The attack icon must be cleared together with the creature's picture, or it would hang
        // over the next room.
        EXPECT_EQ(rig.attackIcon->color, engine::Color::Clear());
    }
}

TEST_F(VisitStepsTest, ChestsFromRoomsAndFromAdvertsAreBothCounted) {
    StartAt(0);
    h.Advance(2.0f);
    h.Tap(rig.setOff->gameObject());
    EnterRoom(true);
    rig.ui->HideRewardPanel();
    EnterRoom(false);
    h.Advance(3.5f);
    EndBattle(false, false);
    game::RewardGenerator::adReward = E_Equipment::Potion;
    Continue();
    ASSERT_EQ(Step(), "chest");
    // One chest came from the room and one from the advert, and both go into the same counter.
    EXPECT_EQ(rig.pp->numOfRewards, 2);
    EXPECT_EQ(chest.shown, 2);
    // Counted, and saved with the next save.
    rig.ui->HideRewardPanel();
    EnterRoom(false);
    h.Advance(3.5f);
    // Only a further win brings the save that is read next; the file must then hold both chests.
    EndBattle(true, false);
    EXPECT_EQ(Saved().numOfRewards, 2);
}

TEST_F(GameUIManagerTest, AVisitWithoutItsPanelsLogsAndNeverFallsOverThem) {
    // Removed before the first frame, so that the start itself already meets a visit without a
    // title card.
    rig.ui->locationPanel = nullptr;
    rig.ui->dungeonPanel = nullptr;
    rig.ui->rewardPanel = nullptr;
    rig.ui->lvlUpPanel = nullptr;
    StartAt(0);
    EXPECT_TRUE(h.HasLogLine("GameUIManager: the scene has no title card"));
    rig.ui->ExitLocationPanel();
    EXPECT_TRUE(h.HasLogLine("GameUIManager: the scene has no room card"));
    // A chest with no panel to show it: counted, and the visit walks on.
    h.ScriptInts({95, 50, 0});
    // The scripted 95 leads to a chest and the final 0 picks the first reward. The reward is
    // counted even though no panel can show it.
    rig.ui->ShowBoard();
    EXPECT_TRUE(h.HasLogLine("GameUIManager: the scene has no chest panel"));
    EXPECT_EQ(rig.pp->numOfRewards, 1);
    // Set by hand, since no battle was won, to send the visit down the level-up path.
    rig.ui->lvlUp = true;
    rig.ui->WinLooseScreenContinue();
    EXPECT_TRUE(h.HasLogLine("GameUIManager: the scene has no level-up panel"));
    // These two go only now, so that the earlier steps ran with both in place and the messages
    // below come from this part.
    rig.ui->mainGamePanel = nullptr;
    rig.ui->winLooseHandler = nullptr;
    h.ScriptInts({10});
    rig.ui->ShowBoard();
    EXPECT_TRUE(h.HasLogLine("GameUIManager: the scene has no battle panel"));
    rig.ui->SomeoneWon(E_PlayerType::Enemy, 1, 1, 1, 0);
    EXPECT_TRUE(h.HasLogLine("GameUIManager: the scene has no result screen"));
    // No result is checked for these two calls; the test passes if they return without the missing
    // panels.
    rig.ui->WinLooseScreenContinue();
    rig.ui->HideAdFlag();
}

TEST_F(GameUIManagerTest, AdvertCloseTakesTheFlagDown) {
    StartAt(0);
    rig.ads.ready = true;
    // The win adds one, so the result screen sees three slain creatures with an advert ready, and
    // here it raises the flag.
    rig.pp->enemiesSlain = 2;
    Win();
    // The flag has to be up first, or finding it down afterwards would say nothing about
    // HideAdFlag.
    ASSERT_TRUE(rig.result->flagShown);
    rig.ui->HideAdFlag();
    EXPECT_FALSE(rig.result->flagShown);
}

}  // namespace
