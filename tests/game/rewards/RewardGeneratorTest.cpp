/*
 * Pins down how RewardGenerator turns a chest's content into a reward and applies it to the
 * profile. Random values are scripted in the order they are drawn: the chest roll, the filter's
 * roll, then the pick. Many tests also check that no scripted value is left over, so a dropped
 * draw shows up. An advert's reward travels between calls in the static adReward, which the
 * Rewards fixture clears before and after each test. The Filter suite calls FilterOutRewards
 * alone, with its single roll.
 */
#include <gtest/gtest.h>

#include "game/core/TestProfile.h"
#include "game/rewards/RewardGenerator.h"

namespace game {
namespace {

using E = E_Equipment;
using List = std::vector<E>;

std::vector<DungeonReward> one(E e) {
    return {DungeonReward{e}};
}

class Rewards : public ::testing::Test {
  protected:
    test::TestProfile profile;
    PlayerPreferences& p = profile.prefs;

    // adReward is static and outlives the fixture, so a value left by one test would be shown by
    // the next one's chest. With both levels at 5 and no spell held, only the rolls can keep an
    // item back at location 3.
    void SetUp() override {
        RewardGenerator::adReward = E::None;
        p.actions = {0, 0, 0, 0};
        p.weaponLevel = 5;
        p.shieldLevel = 5;
    }
    void TearDown() override { RewardGenerator::adReward = E::None; }

    // An ordinary room of an unfinished location.
    std::vector<DungeonReward> Room(const List& content, int locID = 3) {
        return RewardGenerator::GetRewards(content, false, false, false, locID);
    }
};

TEST_F(Rewards, AFailedRollMeansNoChestAndNothingElseIsDrawn) {
    // 69 is the last roll without a chest, and the 70 in the next test is the first with one. A
    // single value is scripted because neither the filter nor the pick may draw after a failed
    // roll.
    engine::Random::ScriptInts({69});
    EXPECT_TRUE(Room({E::Potion}).empty());
    EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0);
    EXPECT_EQ(p.actions[kSlotPotion], 0);
}

TEST_F(Rewards, ASuccessfulRollDrawsFilterThenPickAndAppliesTheReward) {
    // 70 passes the chest roll, 50 lets all three items through, and pick 1 counts from zero to
    // the Shield, the second in the list.
    engine::Random::ScriptInts({70, 50, 1});
    EXPECT_EQ(Room({E::Potion, E::Shield, E::Sword}), one(E::Shield));
    EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0);
    EXPECT_EQ(p.shieldLevel, 6);
    EXPECT_EQ(p.weaponLevel, 5);
}

TEST_F(Rewards, ThePickReachesTheLastCandidate) {
    // Three candidates are numbered 0 to 2, so 2 must be a possible pick and give the Sword.
    engine::Random::ScriptInts({99, 50, 2});
    EXPECT_EQ(Room({E::Potion, E::Shield, E::Sword}), one(E::Sword));
    EXPECT_EQ(p.weaponLevel, 6);
}

TEST_F(Rewards, EachRewardChangesItsCounter) {
    struct Case {
        E reward;
        int weapon, shield;
        std::array<std::int32_t, 4> actions;
    };
    // The four slots stand in the order Potion, Shuffle, Summon, Annihilate. Location and None
    // change no counter.
    const Case cases[] = {
        {E::Sword, 6, 5, {0, 0, 0, 0}},    {E::Shield, 5, 6, {0, 0, 0, 0}},
        {E::Potion, 5, 5, {1, 0, 0, 0}},   {E::Shuffle, 5, 5, {0, 1, 0, 0}},
        {E::Summon, 5, 5, {0, 0, 1, 0}},   {E::Annihilate, 5, 5, {0, 0, 0, 1}},
        {E::Location, 5, 5, {0, 0, 0, 0}}, {E::None, 5, 5, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Called by hand between rows, so each starts from levels of 5 and empty slots and does
        // not add to the row before.
        SetUp();
        RewardGenerator::ActuallyGetRewards(c.reward, false);
        EXPECT_EQ(p.weaponLevel, c.weapon) << static_cast<int>(c.reward);
        EXPECT_EQ(p.shieldLevel, c.shield) << static_cast<int>(c.reward);
        EXPECT_EQ(p.actions, c.actions) << static_cast<int>(c.reward);
        // With false as the second argument the reward is applied but not kept for a later chest.
        EXPECT_EQ(RewardGenerator::adReward, E::None);
    }
}

TEST_F(Rewards, AnAdvertRewardIsShownByTheNextChestWithoutRollOrSecondApplication) {
    // True applies the reward at once and also keeps it in adReward. The next chest only shows it,
    // so the slot stays at 1 and is not raised to 2.
    RewardGenerator::ActuallyGetRewards(E::Summon, true);
    EXPECT_EQ(p.actions[kSlotSummon], 1);
    EXPECT_EQ(Room({E::Sword}), one(E::Summon));  // no draws scripted: none may be made
    EXPECT_EQ(p.actions[kSlotSummon], 1);
    EXPECT_EQ(RewardGenerator::adReward, E::None);
    // With adReward used up, the next chest rolls again, and a roll of 0 gives nothing.
    engine::Random::ScriptInts({0});
    EXPECT_TRUE(Room({E::Sword}).empty());
}

TEST_F(Rewards, AdRewardsAreHandedOutOnce) {
    EXPECT_TRUE(RewardGenerator::GetAdRewards().empty());
    RewardGenerator::ActuallyGetRewards(E::Shield, true);
    // Handing the reward out empties adReward, as a chest does. The shield rose from 5 to 6
    // earlier, in ActuallyGetRewards, and not here.
    EXPECT_EQ(RewardGenerator::GetAdRewards(), one(E::Shield));
    EXPECT_TRUE(RewardGenerator::GetAdRewards().empty());
    EXPECT_EQ(p.shieldLevel, 6);
}

TEST_F(Rewards, AFinishedLocationAlwaysGivesTheMapAndChangesNothing) {
    // Either flag alone is enough for the map, and both together change nothing more.
    const std::pair<bool, bool> finished[] = {{true, false}, {false, true}, {true, true}};
    for (const auto& [unlocked, bossNow] : finished) {
        // A 0 would mean no chest in an ordinary room. Here the roll is still drawn but has no
        // say, and the Sword in the content is passed over.
        engine::Random::ScriptInts({0});  // even the worst roll
        EXPECT_EQ(RewardGenerator::GetRewards({E::Sword}, unlocked, bossNow, true, 2), one(E::Location));
        EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0) << "only the roll is drawn";
    }
    EXPECT_EQ(p.weaponLevel, 5);
}

TEST_F(Rewards, ACompletedMainLocationOffersTheCompletedList) {
    EXPECT_EQ(RewardGenerator::GetRewardsForCompletedLocation(),
              (List{E::Potion, E::Summon, E::Shuffle, E::Annihilate, E::Sword, E::Shield}));
    // Content holds only a map-less Potion, but the beaten location offers the full list.
    p.actions = {1, 1, 1, 0};
    // Potion, Shuffle and Summon are held, so the list of six shrinks to Annihilate, Sword and
    // Shield, and pick 0 takes Annihilate.
    engine::Random::ScriptInts({99, 50, 0});
    EXPECT_EQ(RewardGenerator::GetRewards({E::Potion}, false, false, true, 7), one(E::Annihilate));
    // Location 8 and the hidden ones keep their own list.
    for (int locID : {8, 9, 10}) {
        // The held Potion is filtered out of the location's own list and leaves nothing to pick,
        // so no third value is scripted. The full list would still offer Sword and Shield at a
        // roll of 50, so an empty result proves it was not used.
        engine::Random::ScriptInts({99, 50});
        EXPECT_TRUE(RewardGenerator::GetRewards({E::Potion}, false, false, true, locID).empty()) << locID;
    }
}

TEST_F(Rewards, NoChestWhenEverythingIsFilteredOut) {
    p.actions = {1, 1, 1, 1};
    // The four spells are held, and 0 is below the limit of 8, so Sword and Shield go too. The
    // chest roll of 99 alone does not guarantee a reward.
    engine::Random::ScriptInts({99, 0});  // r = 0 withholds both items
    EXPECT_TRUE(Room({E::Potion, E::Shuffle, E::Summon, E::Annihilate, E::Sword, E::Shield}).empty());
    EXPECT_EQ(p.weaponLevel, 5);
    EXPECT_EQ(p.shieldLevel, 5);
}

// One row for the filter: the player's levels and slots, the location and the roll, then the list
// before and after. Lists are compared item by item, so the filter must also keep the order.
struct FilterCase {
    const char* name;
    int weapon, shield;
    std::array<std::int32_t, 4> actions;
    int locID, r;
    List in, out;
};

class Filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filter, RemovesWhatThePlayerMayNotGet) {
    const FilterCase& c = GetParam();
    // FilterOutRewards takes no profile, so the levels and slots it goes by come from this one,
    // which must be set up before the call.
    test::TestProfile profile;
    profile.prefs.weaponLevel = c.weapon;
    profile.prefs.shieldLevel = c.shield;
    profile.prefs.actions = c.actions;
    engine::Random::ScriptInts({c.r});
    // The filter edits its list in place, while the test parameter is const, so it works on a
    // copy.
    List list = c.in;
    // A withheld item loses one copy only: at a roll of 0, Sword, Sword, Potion becomes Sword,
    // Potion.
    RewardGenerator::FilterOutRewards(list, c.locID);
    EXPECT_EQ(list, c.out);
    EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0) << "the roll is always drawn";
}

const List kAll{E::Potion, E::Shuffle, E::Summon, E::Annihilate, E::Sword, E::Shield};

// Most rules have a row on each side of their limit. At location 3 a roll of 7 removes Sword and
// Shield and an 8 keeps them. A lead of 8 levels, 10 against 2, stops the leading item, and a lead
// of 7 does not. At location 4 the weapon stops at 80 and the shield at 70, while at location 5 a
// weapon of 80 may still rise; at location 9 either stops at 130. In the rows for these caps the
// two levels stay within 7 of each other, so that the lead rule does not interfere.
INSTANTIATE_TEST_SUITE_P(
    Rules, Filter,
    ::testing::Values(
        FilterCase{"NothingHeldNothingRemoved", 5, 5, {0, 0, 0, 0}, 5, 99, kAll, kAll},
        FilterCase{"HeldSpellsRemoved",
                   5,
                   5,
                   {1, 0, 2, 0},
                   5,
                   99,
                   kAll,
                   {E::Shuffle, E::Annihilate, E::Sword, E::Shield}},
        FilterCase{"OnlyFirstCopyRemoved",
                   5,
                   5,
                   {0, 0, 0, 0},
                   5,
                   0,
                   {E::Sword, E::Sword, E::Potion},
                   {E::Sword, E::Potion}},
        FilterCase{"SharedRollBelowLocPlus5", 5, 5, {0, 0, 0, 0}, 3, 7, {E::Sword, E::Shield}, {}},
        FilterCase{
            "SharedRollAtLocPlus5", 5, 5, {0, 0, 0, 0}, 3, 8, {E::Sword, E::Shield}, {E::Sword, E::Shield}},
        FilterCase{"GapOfEightStopsWeapon", 10, 2, {0, 0, 0, 0}, 5, 99, {E::Sword, E::Shield}, {E::Shield}},
        FilterCase{"GapOfSevenKeepsWeapon",
                   10,
                   3,
                   {0, 0, 0, 0},
                   5,
                   99,
                   {E::Sword, E::Shield},
                   {E::Sword, E::Shield}},
        FilterCase{"GapOfEightStopsShield", 2, 10, {0, 0, 0, 0}, 5, 99, {E::Sword, E::Shield}, {E::Sword}},
        FilterCase{"WeaponCapEarlyLocations", 80, 73, {0, 0, 0, 0}, 4, 99, {E::Sword}, {}},
        FilterCase{"WeaponCapLiftedAtFive",
                   80,
                   73,
                   {0, 0, 0, 0},
                   5,
                   99,
                   {E::Sword, E::Shield},
                   {E::Sword, E::Shield}},
        FilterCase{"WeaponBelowEarlyCap", 79, 73, {0, 0, 0, 0}, 4, 99, {E::Sword}, {E::Sword}},
        FilterCase{"ShieldCapEarlyLocations", 70, 70, {0, 0, 0, 0}, 4, 99, {E::Shield}, {}},
        FilterCase{"ShieldBelowEarlyCap", 70, 69, {0, 0, 0, 0}, 4, 99, {E::Shield}, {E::Shield}},
        FilterCase{"MaxWeapon", 130, 129, {0, 0, 0, 0}, 9, 99, {E::Sword, E::Shield}, {E::Shield}},
        FilterCase{"WeaponBelowMax", 129, 129, {0, 0, 0, 0}, 9, 99, {E::Sword}, {E::Sword}},
        FilterCase{"MaxShield", 129, 130, {0, 0, 0, 0}, 9, 99, {E::Sword, E::Shield}, {E::Sword}},
        FilterCase{"AdvertSpellChoice",
                   5,
                   5,
                   {0, 1, 0, 1},
                   0,
                   99,
                   {E::Potion, E::Shuffle, E::Summon, E::Annihilate},
                   {E::Potion, E::Summon}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
