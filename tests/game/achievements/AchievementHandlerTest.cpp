/*
 * Checks when achievements are earned, saved and reported to a game services client. Most tests
 * set counters on a test profile, call one of the handler's check methods, then compare three
 * places: the flags in memory, the profile read back from disk and the client's list of reports.
 * Reports go out in groups, so the expected lists often repeat indices that were earned before.
 * The later tests run the handler as a component in a scene, where a static pointer keeps the
 * first instance and later copies destroy themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <utility>

#include "clients/game_services/LocalGameServicesClient.h"
#include "engine/core/FileWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/achievements/AchievementHandler.h"
#include "game/core/DBHandler.h"
#include "game/core/FileNotices.h"
#include "game/core/SaveFile.h"
#include "game/core/TestProfile.h"
#include "support/Harness.h"
#include "support/clients/FakeGameServicesClient.h"

namespace game {
namespace {

// A profile, a local client that is signed in, and a handler wired to both.
class Achievements : public ::testing::Test {
  protected:
    // The order of these members matters: the client's file lies in the profile's folder, and the
    // handler holds a plain pointer to the client, so the handler is declared last and destroyed
    // first.
    test::TestProfile profile;
    PlayerPreferences& p = profile.prefs;
    // The first flag makes a sign-in fail, the second starts the client signed in; the sign-in
    // tests below pass the other combinations.
    clients::LocalGameServicesClient::Options options{false, true};
    std::unique_ptr<clients::LocalGameServicesClient> client;
    AchievementHandler handler;

    void SetUp() override { UseClient(options); }
    // The assignment destroys the client before it, so the handler's pointer has to be set again
    // straight away or it would dangle.
    void UseClient(clients::LocalGameServicesClient::Options o) {
        client = std::make_unique<clients::LocalGameServicesClient>(profile.dir + "/achievements.json", o);
        handler.client = client.get();
    }

    bool Has(int i) const { return p.achievements[static_cast<std::size_t>(i)]; }
    // Collects the flags into a set, so a comparison also catches an achievement earned by
    // mistake.
    std::set<int> Earned() const {
        std::set<int> s;
        for (int i = 0; i < kAchievementCount; ++i)
            if (Has(i)) s.insert(i);
        return s;
    }
    // The achievement indices reported so far, in order, and their progress.
    std::vector<int> Reported() const {
        // Turns identifiers back into indices by searching the whole table. An achievement
        // reported twice appears twice, which is how the tests see a group being sent again.
        std::vector<int> out;
        for (const auto& [id, percent] : client->Reports())
            for (int i = 0; i < AchievementHandler::kCount; ++i)
                if (AchievementHandler::Identifier(i) == id) out.push_back(i);
        return out;
    }
    // Reads the file rather than the preferences in memory, so a flag that was set but not written
    // shows up as missing. A failed read fails the test but still returns a default profile.
    PlayerData Saved() const {
        PlayerData d;
        EXPECT_TRUE(SaveFile::Read(PlayerPreferences::SavePath(), d).ok());
        return d;
    }
};

// One row of the threshold table. setBelow and setAt run one after the other on the same profile,
// so setAt changes just the counter under test and relies on what setBelow left.
struct Boundary {
    const char* name;
    std::function<void(PlayerPreferences&)> setBelow;  // just short of the rule
    std::function<void(PlayerPreferences&)> setAt;     // exactly at it
    std::function<void(AchievementHandler&)> call;
    int index;
    std::vector<int> reported;  // what the earning call reports, in order
};

// The fixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RuleBoundary : public Achievements, public ::testing::WithParamInterface<Boundary> {};

// Runs the same check three times: short of the threshold, at it, and again with nothing changed.
// The first call must report nothing, so the list compared after the second call is what that call
// alone sent.
TEST_P(RuleBoundary, EarnsAtTheThresholdSavesAndReportsItsGroup) {
    const Boundary& b = GetParam();
    b.setBelow(p);
    b.call(handler);
    EXPECT_FALSE(Has(b.index)) << "short of the rule";
    EXPECT_TRUE(client->Reports().empty()) << "nothing earned, nothing reported";

    b.setAt(p);
    b.call(handler);
    EXPECT_TRUE(Has(b.index));
    EXPECT_TRUE(Saved().achievements[static_cast<std::size_t>(b.index)]) << "saved at once";
    // The whole group is expected, not just the new index: at 500 battles the list is 47, 48, 49,
    // 50 although the first three were already earned.
    EXPECT_EQ(Reported(), b.reported);

    // The counter still meets the rule, so it is the flag already set that has to keep this call
    // quiet.
    const auto before = client->Reports().size();
    b.call(handler);
    EXPECT_EQ(client->Reports().size(), before) << "earned once; no second report";
}

using PP = PlayerPreferences;
using AH = AchievementHandler;
// For a rule met by the first use: a new profile, with its count at zero, is already the state
// just below.
void none(PP&) {}
// Rules below the one under test that the "short of it" state already holds.
void earned(PP& q, std::initializer_list<int> indices) {
    // Without these flags the call below the threshold would earn the lower rules and report them,
    // and the check that nothing is reported would fail.
    for (int i : indices) q.achievements[static_cast<std::size_t>(i)] = true;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleBoundary,
    ::testing::Values(
        Boundary{"Battles10",
                 [](PP& q) { q.enemiesEncountered = 9; },
                 [](PP& q) { q.enemiesEncountered = 10; },
                 [](AH& h) { h.CheckNumberOfBattlesAchievements(); },
                 47,
                 {47}},
        Boundary{"Battles500",
                 [](PP& q) {
                     // 499 battles are past the lower steps of this group, the first of which
                     // needs 10, so those are marked as earned beforehand.
                     q.enemiesEncountered = 499;
                     earned(q, {47, 48, 49});
                 },
                 [](PP& q) { q.enemiesEncountered = 500; },
                 [](AH& h) { h.CheckNumberOfBattlesAchievements(); },
                 50,
                 {47, 48, 49, 50}},
        Boundary{"Lost5",
                 [](PP& q) {
                     // Lost battles are not stored but derived as encountered minus slain: 14 - 10
                     // = 4 here, and 15 - 10 = 5 once setAt has run.
                     q.enemiesEncountered = 14;
                     q.enemiesSlain = 10;
                 },
                 [](PP& q) { q.enemiesEncountered = 15; },
                 [](AH& h) { h.CheckDeathAchievements(); },
                 38,
                 {38}},
        Boundary{"Lost100",
                 [](PP& q) {
                     // 199 - 100 = 99 lost, one short; the 200th encounter without another kill
                     // makes it 100.
                     q.enemiesEncountered = 199;
                     q.enemiesSlain = 100;
                     earned(q, {38, 39, 40});
                 },
                 [](PP& q) { q.enemiesEncountered = 200; },
                 [](AH& h) { h.CheckDeathAchievements(); },
                 41,
                 {38, 39, 40, 41}},
        Boundary{"Shuffle1",
                 none,
                 [](PP& q) { q.spellsCast[kSlotShuffle] = 1; },
                 [](AH& h) { h.CheckSpellAchievements(); },
                 30,
                 {30}},
        Boundary{"Potion10",
                 [](PP& q) {
                     // Nine potions already satisfy the rule for the first one, index 33, so it is
                     // marked as earned and comes back in the group's report.
                     q.spellsCast[kSlotPotion] = 9;
                     earned(q, {33});
                 },
                 [](PP& q) { q.spellsCast[kSlotPotion] = 10; },
                 [](AH& h) { h.CheckSpellAchievements(); },
                 37,
                 {33, 37}},
        Boundary{"Annihilate10",
                 [](PP& q) {
                     // The same pair as for the potion: 32 is the first cast, 36 the tenth.
                     q.spellsCast[kSlotAnnihilate] = 9;
                     earned(q, {32});
                 },
                 [](PP& q) { q.spellsCast[kSlotAnnihilate] = 10; },
                 [](AH& h) { h.CheckSpellAchievements(); },
                 36,
                 {32, 36}},
        Boundary{"Chests10",
                 [](PP& q) { q.numOfRewards = 9; },
                 [](PP& q) { q.numOfRewards = 10; },
                 [](AH& h) { h.CheckRewardAchievements(E_ItemClass::Leaf, E_ItemClass::Leaf); },
                 6,
                 {6}},
        Boundary{"Chests400",
                 [](PP& q) {
                     // 399 chests hold the four lower steps. Both item levels stay at zero, so the
                     // call's item and class rules add nothing to the list.
                     q.numOfRewards = 399;
                     earned(q, {6, 7, 8, 9});
                 },
                 [](PP& q) { q.numOfRewards = 400; },
                 [](AH& h) { h.CheckRewardAchievements(E_ItemClass::Leaf, E_ItemClass::Leaf); },
                 10,
                 {6, 7, 8, 9, 10}},
        Boundary{"MaxWeapon",
                 [](PP& q) {
                     // A weapon of any level satisfies index 5. There is no shield, so the class
                     // rules, which need both items, stay out of the report even though a Skull is
                     // passed in.
                     q.weaponLevel = 129;
                     earned(q, {5});
                 },
                 [](PP& q) { q.weaponLevel = 130; },
                 [](AH& h) { h.CheckRewardAchievements(E_ItemClass::Skull, E_ItemClass::Leaf); },
                 11,
                 {5, 11}},
        Boundary{"MaxShield",
                 [](PP& q) {
                     // The mirror image of the weapon case, with index 4 for holding a shield and
                     // 12 for its top level.
                     q.shieldLevel = 129;
                     earned(q, {4});
                 },
                 [](PP& q) { q.shieldLevel = 130; },
                 [](AH& h) { h.CheckRewardAchievements(E_ItemClass::Leaf, E_ItemClass::Skull); },
                 12,
                 {4, 12}},
        Boundary{"Kills500",
                 [](PP& q) {
                     // The location passed to this check is empty, so the kill count alone is
                     // judged and no location achievement joins the list.
                     q.enemiesSlain = 499;
                     earned(q, {18, 19, 20, 21, 22});
                 },
                 [](PP& q) { q.enemiesSlain = 500; },
                 [](AH& h) { h.LocationDefeatedAchievements(Location{}); },
                 23,
                 {18, 19, 20, 21, 22, 23}}),
    [](const auto& info) { return std::string(info.param.name); });

// The level is reported on each call whether or not it earns anything: level 3 sends 30.0 and
// leaves the flag unset. Level 12 sends 120.0, so the value is not capped at 100, and sets the
// flag, whose rule needs level 10.
TEST_F(Achievements, LevelReportGoesOutOnEveryLevelUpAsTenTimesTheLevel) {
    p.level = 3;
    handler.LevelUpAchievement();
    EXPECT_FALSE(Has(0));
    ASSERT_EQ(client->Reports().size(), 1u);
    EXPECT_EQ(client->Reports()[0].first, AH::Identifier(0));
    EXPECT_EQ(client->Reports()[0].second, 30.0);
    p.level = 12;
    handler.LevelUpAchievement();
    EXPECT_EQ(client->Reports().back().second, 120.0);
    EXPECT_TRUE(Has(0));
    EXPECT_TRUE(Saved().achievements[0]);
}

// The list on the device is written with every report: a write that fails is told like a failed
// save of the profile, and goes once a later report's write holds.
TEST_F(Achievements, AListThatCannotBeWrittenIsToldAndTheNoticeGoesOnceAWriteHolds) {
    // The folder is not created yet, so writing the list inside it fails.
    const std::string folder = profile.dir + "/later";
    client = std::make_unique<clients::LocalGameServicesClient>(folder + "/achievements.json", options);
    handler.client = client.get();
    p.level = 3;
    handler.LevelUpAchievement();
    EXPECT_NE(FileNotices::SaveProblem().find(folder + "/achievements.json"), std::string::npos)
        << FileNotices::SaveProblem();
    std::filesystem::create_directory(folder);
    // The level is still 3, but the level report goes out on every call, and that makes the client
    // write its list again, this time into a folder that exists.
    handler.LevelUpAchievement();
    EXPECT_EQ(FileNotices::SaveProblem(), "");
}

// With the writer thread the report's write is answered frames later: the handler tells of it
// then, and of the write that holds after it.
TEST_F(Achievements, AListWriteThatFailsLateIsToldWhenTheDiskAnswers) {
    // Lives until the end of the test, so both reports below are written through the writer
    // thread.
    const engine::FileWriter::Running writer;
    AchievementHandler::ah = &handler;
    const std::string folder = profile.dir + "/later";
    client = std::make_unique<clients::LocalGameServicesClient>(folder + "/achievements.json", options);
    handler.client = client.get();
    p.level = 3;
    handler.LevelUpAchievement();
    // The order matters: the write has to be finished before Update, or the handler would have no
    // answer to tell of yet.
    engine::FileWriter::Finish();
    handler.Update();
    EXPECT_NE(FileNotices::SaveProblem().find(folder + "/achievements.json"), std::string::npos)
        << FileNotices::SaveProblem();
    std::filesystem::create_directory(folder);
    handler.LevelUpAchievement();
    engine::FileWriter::Finish();
    handler.Update();
    EXPECT_EQ(FileNotices::SaveProblem(), "");
    // The handler is a member of the fixture and dies with it, so the static pointer must not
    // outlive the test.
    AchievementHandler::ah = nullptr;
}

TEST_F(Achievements, ChainsOfExactLength) {
    // Lengths 8 to 12 map to the indices 42 to 46, that is length plus 34. A longer chain does not
    // count for the shorter ones: 13 and 25 earn nothing.
    const std::pair<int, std::set<int>> cases[] = {{7, {}},    {8, {42}},  {9, {43}}, {10, {44}},
                                                   {11, {45}}, {12, {46}}, {13, {}},  {25, {}}};
    for (const auto& [len, expected] : cases) {
        // Clears the flags so that each length is judged by itself; otherwise the set would grow
        // from case to case.
        p.achievements = {};
        handler.CheckChainLengthAchievements(len);
        EXPECT_EQ(Earned(), expected) << "chain of " << len;
    }
}

TEST_F(Achievements, WinningHealth) {
    struct Case {
        float health;
        std::set<int> expected;
    };
    // Health is the fraction left: 1/100 still meets the 1 % rule and 2/100 does not, while 1/280
    // is about 0.36 % and does. Full health earns 28, and 19/20 falls between the two rules.
    const Case cases[] = {
        {1.0f, {28}},
        {static_cast<float>(19) / static_cast<float>(20), {}},
        {static_cast<float>(1) / static_cast<float>(100), {27}},  // exactly 1 % of 100 points
        {static_cast<float>(2) / static_cast<float>(100), {}},
        {static_cast<float>(1) / static_cast<float>(280), {27}},
    };
    for (const Case& c : cases) {
        // The flags are cleared for every case, but the client's reports are not; that is why the
        // check after the loop looks at the last report alone.
        p.achievements = {};
        handler.BattleHPWinAchievements(c.health);
        EXPECT_EQ(Earned(), c.expected) << c.health;
    }
    EXPECT_EQ(Reported().back(), 27);
}

TEST_F(Achievements, OneStrokeWinIsSavedButOnlyReportedBySignIn) {
    // This check sets and saves the flag without reporting it. The sign-in test further down shows
    // index 29 going out with everything else earned.
    handler.BattleWinOneBLowAchievement();
    EXPECT_TRUE(Has(29));
    EXPECT_TRUE(Saved().achievements[29]);
    EXPECT_TRUE(client->Reports().empty());
}

// The class arguments are Leaf and Leaf in both calls, but class achievement 13 comes only in the
// second: it needs a weapon and a shield to be held, not just the classes passed in.
TEST_F(Achievements, FirstShieldWithAWeaponAlreadyHeldEarnsTheLeafClassToo) {
    p.shieldLevel = 1;
    handler.CheckRewardAchievements(E_ItemClass::Leaf, E_ItemClass::Leaf);
    EXPECT_EQ(Earned(), (std::set<int>{4}));

    p.achievements = {};
    p.weaponLevel = 1;
    handler.CheckRewardAchievements(E_ItemClass::Leaf, E_ItemClass::Leaf);
    EXPECT_EQ(Earned(), (std::set<int>{4, 5, 13}));
    // The leading 4 is left from the first call, since clearing the flags does not clear the
    // client. The second call sends the class group, 13, ahead of the item group, 4 and 5.
    EXPECT_EQ(Reported(), (std::vector<int>{4, 13, 4, 5}));
}

// A Skull paired with a Tree earns 13 to 15; 16 and 17 wait until both items are Skulls. Level 60
// keeps the rules for level 130 out of the way.
TEST_F(Achievements, ClassRulesNeedBothItemsAtTheClass) {
    p.weaponLevel = 60;
    p.shieldLevel = 60;
    handler.CheckRewardAchievements(E_ItemClass::Skull, E_ItemClass::Tree);
    EXPECT_EQ(Earned(), (std::set<int>{4, 5, 13, 14, 15}));
    handler.CheckRewardAchievements(E_ItemClass::Skull, E_ItemClass::Skull);
    EXPECT_TRUE(Has(16));
    EXPECT_TRUE(Has(17));
}

TEST_F(Achievements, LocationRuleLooksAtTheVisitedLocationOnly) {
    LocationInfo info;
    info.locationID = 3;
    // Location IDs start at 1 and the array at 0, so ID 3 belongs to element 2.
    LocationData& here = p.locationData[2];
    // Nine of the ten creatures are beaten, one short of the location's achievement.
    here.enemyDefeated = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    p.enemiesSlain = 9;
    handler.LocationDefeatedAchievements(Location{&info, &here});
    EXPECT_EQ(Earned(), (std::set<int>{18}));

    here.enemyDefeated[9] = 1;
    p.enemiesSlain = 10;
    handler.LocationDefeatedAchievements(Location{&info, &here});
    // The tenth creature completes the location, whose achievement is 50 plus its ID, here 53. The
    // tenth kill earns 19 at the same time.
    EXPECT_EQ(Earned(), (std::set<int>{18, 19, 53}));
    // The first 18 comes from the first call. In the second call the location's achievement goes
    // out before the kill group, 18 and 19.
    EXPECT_EQ(Reported(), (std::vector<int>{18, 53, 18, 19}));

    LocationInfo other;
    // The data passed along is complete, so the ID alone has to stop the rule: 50 + 11 would be
    // 61, an index that has no achievement.
    other.locationID = 11;  // no such location: no location rule
    handler.LocationDefeatedAchievements(Location{&other, &here});
    EXPECT_EQ(Earned(), (std::set<int>{18, 19, 53}));
}

TEST_F(Achievements, KillingOneCreatureManyTimesIsNotKillingEach) {
    LocationInfo info;
    info.locationID = 1;
    // 25 kills meet the total steps of 1, 10 and 25, but nine creatures of this location are still
    // at zero, so 51 is not earned.
    p.locationData[0].enemyDefeated[0] = 25;
    p.enemiesSlain = 25;
    handler.LocationDefeatedAchievements(Location{&info, &p.locationData[0]});
    EXPECT_EQ(Earned(), (std::set<int>{18, 19, 20}));
}

TEST_F(Achievements, EveryCreatureEverywhere) {
    // The rules over all creatures follow the lowest count, so one creature in the last location
    // is held back and raised from 1 to 4 to 5 while the other 99 stay at 5.
    for (auto& loc : p.locationData) loc.enemyDefeated.fill(5);
    p.locationData[9].enemyDefeated[4] = 1;
    // Zero total kills keep 18 to 23 out of the expected sets. The creature rules read the counts
    // per location and are earned regardless.
    p.enemiesSlain = 0;
    LocationInfo info;
    info.locationID = 10;
    handler.LocationDefeatedAchievements(Location{&info, &p.locationData[9]});
    EXPECT_EQ(Earned(), (std::set<int>{24, 60}));
    p.locationData[9].enemyDefeated[4] = 4;
    handler.LocationDefeatedAchievements(Location{&info, &p.locationData[9]});
    EXPECT_EQ(Earned(), (std::set<int>{24, 25, 60}));
    p.locationData[9].enemyDefeated[4] = 5;
    handler.LocationDefeatedAchievements(Location{&info, &p.locationData[9]});
    // 26 needs five of each creature: a single one at 4 held it back in the step before.
    EXPECT_TRUE(Has(26));
}

TEST_F(Achievements, UnlockRules) {
    // Elements 8 and 9 are the hidden pair behind achievement 2. Achievement 1 looks at the first
    // eight locations, of which one is open here, and 3 at all ten.
    for (int i : {0, 8, 9}) p.locationData[static_cast<std::size_t>(i)].locationUnlocked = true;
    handler.LocationUnlockAchievements();
    EXPECT_EQ(Earned(), (std::set<int>{2}));
    for (int i = 1; i < 8; ++i) p.locationData[static_cast<std::size_t>(i)].locationUnlocked = true;
    handler.LocationUnlockAchievements();
    EXPECT_EQ(Earned(), (std::set<int>{1, 2, 3}));
    // The first call sends 2 by itself; the second sends the whole group, with 2 in it again.
    EXPECT_EQ(Reported(), (std::vector<int>{2, 1, 2, 3}));
}

// All three flags are set, but only the hidden pair is open, so only 2 is sent. A flag by itself
// is not enough for this group: the locations must still meet the rule.
TEST_F(Achievements, UnlockReportRetestsTheConditions) {
    p.achievements[1] = p.achievements[2] = p.achievements[3] = true;
    p.locationData[8].locationUnlocked = p.locationData[9].locationUnlocked = true;
    handler.SendLocationUnlockAchievements();
    EXPECT_EQ(Reported(), (std::vector<int>{2}));
}

TEST_F(Achievements, SignInReportsEverythingEarnedInGroupOrder) {
    UseClient({false, false});
    // The flags are set out of order to show that the order of the reports comes from the
    // handler's sequence of groups, not from the indices.
    for (int i : {29, 5, 4, 13, 38, 42, 30, 47, 27, 2, 18, 51})
        p.achievements[static_cast<std::size_t>(i)] = true;
    // Needed for index 2 to be sent, because the unlock group tests the locations again as well as
    // the flag.
    p.locationData[8].locationUnlocked = p.locationData[9].locationUnlocked = true;
    p.level = 4;
    handler.SignIn();
    // The closing 0 is the level report, which goes out although its flag is not set; level 4
    // makes it 40.0.
    EXPECT_EQ(Reported(), (std::vector<int>{38, 42, 30, 13, 4, 5, 47, 27, 29, 2, 51, 18, 0}));
    EXPECT_EQ(client->Reports().back().second, 40.0);
    EXPECT_EQ(profile.log(), (std::vector<std::string>{"Logged in to google play"}));
    EXPECT_EQ(client->Achievements().at(AH::Identifier(29)), 100.0);
}

TEST_F(Achievements, AFailedSignInOnlyLogs) {
    UseClient({true, false});
    // Something earned has to be waiting, or an empty list of reports would prove nothing.
    p.achievements[29] = true;
    handler.SignIn();
    EXPECT_TRUE(client->Reports().empty());
    EXPECT_EQ(profile.log(), (std::vector<std::string>{"cant log in to google play"}));
}

TEST_F(Achievements, AlreadySignedInAtStartReportsNothing) {
    p.achievements[29] = true;
    p.achievements[2] = true;
    p.locationData[8].locationUnlocked = p.locationData[9].locationUnlocked = true;
    // This handler was never added to a game object, so the test sets the static pointer and calls
    // Start itself, then clears the pointer because the handler dies with the fixture.
    AchievementHandler::ah = &handler;
    handler.Start();
    AchievementHandler::ah = nullptr;
    EXPECT_TRUE(client->isActive());
    EXPECT_TRUE(client->Reports().empty());
    EXPECT_TRUE(profile.log().empty());
}

// A new profile has its two hidden locations open from the first start; a start earns nothing
// for them. Signed in already, it reports nothing; a sign-in reports only the level, as it always does.
TEST_F(Achievements, AStartEarnsNoUnlockQuest) {
    for (bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn ? "signed in already" : "signing in");
        UseClient({false, signedIn});
        // The same three locations earn achievement 2 in UnlockRules, so an empty result here
        // shows that Start does not run the unlock check.
        for (int i : {0, 8, 9}) p.locationData[static_cast<std::size_t>(i)].locationUnlocked = true;
        AchievementHandler::ah = &handler;
        handler.Start();
        AchievementHandler::ah = nullptr;
        EXPECT_TRUE(Earned().empty());
        EXPECT_EQ(Reported(), signedIn ? std::vector<int>{} : std::vector<int>{0});
        EXPECT_EQ(client->Achievements().count(AH::Identifier(2)), 0u);
    }
}

// The counts shown towards the achievements come from the profile's counters, at most the
// count needed; a rule of one step or of a kind has none.
TEST_F(Achievements, CountsTowardsTheRulesThatCount) {
    p.level = 4;
    p.numOfRewards = 30;
    // Above the 130 that is needed, so the count shown must stop at 130 of 130.
    p.weaponLevel = 140;
    p.enemiesSlain = 12;
    // With 12 slain this makes 8 lost battles: index 38 shows 5 of 5 and 41 shows 8 of 100.
    p.enemiesEncountered = 20;
    p.spellsCast = {3, 11, 0, 7};  // potion, shuffle, summon, annihilate
    // Gives 3 of 8 for index 1, which leaves out the hidden pair, and 5 of 10 for index 3, which
    // includes it.
    for (int i : {0, 1, 2, 8, 9}) p.locationData[static_cast<std::size_t>(i)].locationUnlocked = true;
    for (auto& loc : p.locationData) loc.enemyDefeated.fill(1);
    // Nine locations give 90 creatures beaten once and this one adds 3, hence 93 of 100 for index
    // 24. Only these three have been beaten often enough for 25 and 26, and index 54 shows them as
    // 3 of 10.
    p.locationData[3].enemyDefeated = {0, 0, 5, 5, 5, 0, 0, 0, 0, 0};
    using Count = std::optional<std::pair<int, int>>;
    // An empty count means the achievement has no progress to show. The last two rows lie outside
    // the table on either side and must give the same answer.
    const struct {
        int index;
        Count count;
    } cases[] = {
        {0, {{4, 10}}},
        {1, {{3, 8}}},
        {2, {}},
        {3, {{5, 10}}},
        {4, {}},
        {5, {}},
        {6, {{10, 10}}},
        {7, {{25, 25}}},
        {8, {{30, 100}}},
        {10, {{30, 400}}},
        {11, {{130, 130}}},
        {12, {{0, 130}}},
        {13, {}},
        {18, {}},
        {19, {{10, 10}}},
        {20, {{12, 25}}},
        {23, {{12, 500}}},
        {24, {{93, 100}}},
        {25, {{3, 100}}},
        {26, {{3, 100}}},
        {27, {}},
        {29, {}},
        {30, {}},
        {33, {}},
        {34, {{10, 10}}},
        {35, {{0, 10}}},
        {36, {{7, 10}}},
        {37, {{3, 10}}},
        {38, {{5, 5}}},
        {41, {{8, 100}}},
        {42, {}},
        {47, {{10, 10}}},
        {50, {{20, 500}}},
        {51, {{10, 10}}},
        {54, {{3, 10}}},
        {60, {{10, 10}}},
        {61, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Brings the handler's result into the form of the table, so one comparison covers both
        // whether there is a count and its two numbers.
        auto pair = [](const std::optional<AH::Count>& n) {
            return n ? Count(std::make_pair(n->done, n->needed)) : Count();
        };
        EXPECT_EQ(pair(AH::CountTowards(c.index)), c.count);
        // The lookup by identifier has to agree with the one by index, for the two rows outside
        // the table too.
        EXPECT_EQ(pair(AH::CountTowards(AH::Identifier(c.index))), c.count);
    }
    EXPECT_FALSE(AH::CountTowards("no such identifier"));
    PlayerPreferences::pp = nullptr;
    EXPECT_FALSE(AH::CountTowards(0)) << "no profile, no count";
    // The pointer is static and shared, so it is set back to the fixture's preferences before the
    // test ends.
    PlayerPreferences::pp = &p;
}

TEST_F(Achievements, TheQuestButtonOpensTheList) {
    int shown = 0;
    client->onShow = [&](const auto&) { ++shown; };
    handler.ShowAchievements();
    EXPECT_EQ(shown, 1);
}

TEST(AchievementNames, EveryIndexHasItsConstantPictureAndText) {
    std::set<std::string> names;
    for (int i = 0; i < AH::kCount; ++i) {
        names.insert(AH::ConstantName(i));
        EXPECT_NE(std::string(AH::QuestPicture(i)), "") << i;
        EXPECT_NE(std::string(AH::QuestText(i)), "") << i;
    }
    // The set drops duplicates, so the sizes match only if no two achievements share a constant.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(AH::kCount));
    EXPECT_STREQ(AH::ConstantName(29), "achievement_legend");
    EXPECT_STREQ(AH::QuestText(27), "Win a battle with 1% health left");
    EXPECT_STREQ(AH::ConstantName(61), "");
}

TEST(AchievementNames, EveryQuestPictureIsShipped) {
    testsupport::Harness harness;  // loads the shipped art picks
    DBHandler db;
    for (int i = 0; i < AH::kCount; ++i)
        EXPECT_NE(db.GetQuestImage(AH::QuestPicture(i)), nullptr) << i << " " << AH::QuestPicture(i);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Follows the handler's life as a component: the first one takes the static pointer, a second one
// destroys its own object, Start signs in during the first frame, and destroying the survivor
// clears the pointer.
TEST(AchievementService, OneInstanceSurvivesAndStartSignsInWithTheClientHandedIn) {
    test::TestProfile profile;
    clients::LocalGameServicesClient local(clients::LocalGameServicesClient::DefaultFile(profile.dir));
    // Opens the hidden pair, since the sign-in reports achievement 2 only if the locations meet
    // its rule as well as the flag.
    for (int i : {0, 8, 9}) profile.prefs.locationData[static_cast<std::size_t>(i)].locationUnlocked = true;
    profile.prefs.achievements[2] = true;  // earned in an earlier run, reported by the sign-in
    auto* first = engine::GameObject::Create("Achievements")->AddComponent<AchievementHandler>();
    // Has to be set before the first frame, because that is when Start runs and signs in.
    first->client = &local;
    engine::GameObject* copyObject = engine::GameObject::Create("Achievements again");
    copyObject->AddComponent<AchievementHandler>();
    EXPECT_EQ(AchievementHandler::ah, first);
    EXPECT_TRUE(copyObject->isDestroyed());

    profile.harness.Frame();  // Start
    EXPECT_TRUE(local.isActive());
    EXPECT_EQ(profile.harness.CountLogLine("Logged in to google play"), 1);
    EXPECT_EQ(first->client, &local);
    EXPECT_EQ(local.Achievements().count(AchievementHandler::Identifier(2)), 1u);
    EXPECT_TRUE(std::filesystem::exists(clients::LocalGameServicesClient::DefaultFile(profile.dir)));
    // The handler points at a client on this test's stack, which goes away before the profile and
    // its harness do, so the handler is destroyed while the client still exists.
    first->gameObject()->Destroy();
    profile.harness.Frame();
    EXPECT_EQ(AchievementHandler::ah, nullptr);
}

// With no client set, Start, the checks, the level report and the quest button must all get by
// without one. Rules are still earned, and neither sign-in message is logged.
TEST(AchievementService, WithoutAClientTheAchievementsStayLocal) {
    test::TestProfile profile;
    for (int i : {8, 9}) profile.prefs.locationData[static_cast<std::size_t>(i)].locationUnlocked = true;
    auto* handler = engine::GameObject::Create("Achievements")->AddComponent<AchievementHandler>();
    profile.harness.Frame();  // Start
    EXPECT_FALSE(profile.prefs.achievements[2]);
    handler->LocationUnlockAchievements();
    EXPECT_TRUE(profile.prefs.achievements[2]);  // earned all the same
    handler->LevelUpAchievement();
    handler->ShowAchievements();
    EXPECT_EQ(profile.harness.CountLogLine("Logged in to google play"), 0);
    EXPECT_EQ(profile.harness.CountLogLine("cant log in to google play"), 0);
}

TEST(AchievementService, SurvivesSceneChangesAndSignsInOnce) {
    // Both pointers are static, so they are cleared to make the first scene's objects the first
    // instances.
    AchievementHandler::ah = nullptr;
    PlayerPreferences::pp = nullptr;
    // The scene builders below capture this by reference, so it is declared before the harness
    // that runs them and outlives it.
    testsupport::FakeGameServicesClient online;
    for (const char* name : {"Menu", "Game"})
        engine::SceneManager::Register(name, name[0] == 'M' ? 1 : 2, [&online](engine::Scene&) {
            // Both scenes build their own profile and handler, so loading the second one creates a
            // rival to the survivor.
            engine::GameObject::Create("Profile")->AddComponent<PlayerPreferences>();
            engine::GameObject::Create("Achievements")->AddComponent<AchievementHandler>()->client = &online;
        });
    testsupport::Harness harness(1, "Menu");
    harness.Frame();  // Start
    ASSERT_NE(AchievementHandler::ah, nullptr);
    // Both scenes use the same object name, so the survivor is renamed; afterwards the name tells
    // which of the two is left.
    AchievementHandler::ah->gameObject()->SetName("First achievements");

    harness.LoadScene("Game");
    harness.Frames(2);
    ASSERT_NE(AchievementHandler::ah, nullptr);
    EXPECT_EQ(AchievementHandler::ah->gameObject()->name(), "First achievements");
    EXPECT_EQ(harness.scene().Find("Achievements"), nullptr) << "the game scene's copy destroyed itself";
    EXPECT_EQ(harness.CountLogLine("Logged in to google play"), 1);
    // One activation and one sign-in over both scenes: the copy is gone before it can start, and
    // the survivor does not start again.
    EXPECT_EQ(online.activations, 1);
    EXPECT_EQ(online.signIns, 1);
}

}  // namespace
}  // namespace game
