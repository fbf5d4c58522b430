/*
 * Runs the game's arithmetic on profiles whose counters hold extreme 32-bit values. The saturating
 * helpers are tested alone first; then each Hostile edit is written to a real save file, loaded
 * back, and put through damage, creature rating, scoring, rewards and achievements. The tests ask
 * for bounds and direction, not exact figures, because what has to hold is that nothing wraps
 * round. The last test covers a profile with no location open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "clients/game_services/LocalGameServicesClient.h"
#include "game/achievements/AchievementHandler.h"
#include "game/battle/ScoreCalculator.h"
#include "game/core/DamageCalculator.h"
#include "game/core/EnemyStatsCalculator.h"
#include "game/core/Saturating.h"
#include "game/core/SaveFile.h"
#include "game/core/TestProfile.h"
#include "game/rewards/RewardGenerator.h"

namespace game {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(Saturating, CountersStopAtTheEndsOfTheRange) {
    struct Case {
        std::int32_t start;
        // Wider than the counter, so that a single addition can exceed the whole 32-bit range, as
        // -(1 << 40) does.
        std::int64_t add;
        std::int32_t sum;
    };
    const Case cases[] = {
        {5, 1, 6},           {kMax, 1, kMax},        {kMax - 1, 1, kMax},     {kMin, -1, kMin},
        {kMin, 1, kMin + 1}, {0, kMax + 10LL, kMax}, {0, -(1LL << 40), kMin}, {-3, 2, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.start, c.add), c.sum) << c.start << " + " << c.add;
        // Steps of one go through Increment and Decrement as well, which change the counter in
        // place and have to stop at the same ends as SaturatingAdd.
        std::int32_t counter = c.start;
        if (c.add == 1) {
            Increment(counter);
            EXPECT_EQ(counter, c.sum) << "increment of " << c.start;
        } else if (c.add == -1) {
            Decrement(counter);
            EXPECT_EQ(counter, c.sum) << "decrement of " << c.start;
        }
    }
    // The distance between the two ends is 2^32 - 1, which does not fit in 32 bits; the result has
    // to be 64 bits wide.
    EXPECT_EQ(Difference(kMax, kMin), 4294967295LL);
    EXPECT_EQ(Difference(kMin, kMax), -4294967295LL);
    // The limit applies to both signs, and a value inside it is rounded up, 4.2 to 5. NaN has no
    // order, so no comparison with the limit would catch it; it is expected to give 0.
    EXPECT_EQ(CeilWithin(2.5e12, 1000), 1000);
    EXPECT_EQ(CeilWithin(-2.5e12, 1000), -1000);
    EXPECT_EQ(CeilWithin(4.2, 1000), 5);
    EXPECT_EQ(CeilWithin(std::numeric_limits<double>::quiet_NaN(), 1000), 0);
}

// A profile as an edited save may hold it: any 32-bit value in any counter.
struct Hostile {
    const char* name;
    std::function<void(PlayerData&)> edit;
};

// Puts the same value in every numeric counter of the record, including the per-location ones.
// Flags are left alone.
void every_counter(PlayerData& d, std::int32_t v) {
    d.level = d.xp = d.weaponLevel = d.shieldLevel = d.enemiesSlain = d.enemiesEncountered = d.numOfRewards =
        v;
    d.actions = {v, v, v, v};
    d.spellsCast = {v, v, v, v};
    for (LocationData& l : d.locaitonData) {
        l.enemyDefeated.fill(v);
        l.maxEnemyDefeatedIndex = v;
    }
}

const Hostile kHostile[] = {
    {"EveryCounterAtTheLargest", [](PlayerData& d) { every_counter(d, kMax); }},
    {"EveryCounterAtTheSmallest", [](PlayerData& d) { every_counter(d, kMin); }},
    {"EveryCounterAtMinusOne", [](PlayerData& d) { every_counter(d, -1); }},
    {"WeaponLargestShieldSmallest",
     [](PlayerData& d) {
         d.weaponLevel = kMax;
         d.shieldLevel = kMin;
     }},
    {"WeaponSmallestShieldLargest",
     [](PlayerData& d) {
         d.weaponLevel = kMin;
         d.shieldLevel = kMax;
     }},
    {"EveryBattleLostAtTheExtremes",
     [](PlayerData& d) {
         d.enemiesEncountered = kMax;
         d.enemiesSlain = kMin;
     }},
    {"MostExperienceAtTheFirstLevel",
     [](PlayerData& d) {
         d.level = 1;
         d.xp = kMax;
     }},
    {"LargestLevelWithNoExperience",
     [](PlayerData& d) {
         d.level = kMax;
         d.xp = 0;
     }},
};

class HostileProfile : public ::testing::TestWithParam<Hostile> {
  protected:
    // Has to be declared before p, which is a reference into it; members are initialised in the
    // order of declaration.
    test::TestProfile profile;
    PlayerPreferences& p = profile.prefs;
    PlayerData written;

    // The edit goes through the file and LoadData instead of being set on p directly, so the tests
    // see just what loading lets through.
    void SetUp() override {
        written.level = 1;
        // A profile with nothing open is given the first location, as LockedMap shows. Opening it
        // beforehand keeps that repair from making the loaded record differ from the written one.
        written.locaitonData[0].locationUnlocked = true;
        GetParam().edit(written);
        // ASSERT, because after a failed write p would not hold the edited values and each later
        // check would say nothing about them.
        ASSERT_TRUE(SaveFile::Write(PlayerPreferences::SavePath(), written).ok());
        p.LoadData();
    }
};

// Extreme values are not clamped or reported on loading. The code that uses the counters therefore
// has to cope with them itself, which the following tests check.
TEST_P(HostileProfile, LoadsAsWritten) {
    EXPECT_EQ(p.ToRecord(), written);
    EXPECT_FALSE(p.loadWarning);
}

TEST_P(HostileProfile, BlowsAndHealthStayWithinTheirLimit) {
    constexpr int limit = DamageCalculator::kStatLimit;
    // The smallest int lets the first comparison pass whatever the blow is.
    int previous = std::numeric_limits<int>::min();
    for (int tiles = 1; tiles <= 25; ++tiles) {
        const int blow = DamageCalculator::CalculateDmg(tiles);
        EXPECT_GE(blow, -limit) << tiles << " tiles";
        EXPECT_LE(blow, limit) << tiles << " tiles";
        // A longer chain never hurts less, for any weapon a profile can hold.
        if (tiles >= 3 && p.weaponLevel >= 0) {
            EXPECT_GE(blow, previous) << tiles << " tiles";
        }
        previous = blow;
    }
    // The lower bounds are those of weapon level 0: a base blow of 2 and a health base of 14. A
    // negative level may go below them, so there only the symmetric limit is checked.
    if (p.weaponLevel >= 0) {
        EXPECT_GE(DamageCalculator::CalculateDmg(12), 1);
        EXPECT_GE(DamageCalculator::CalculateBaseEnemyDamage(), 2);
        EXPECT_GE(DamageCalculator::CalculateHealth(), 14);
    }
    for (int v : {DamageCalculator::CalculateBaseEnemyDamage(), DamageCalculator::CalculateHealth()}) {
        EXPECT_GE(v, -limit);
        EXPECT_LE(v, limit);
    }
    // Unlike the figures above, this has to be at least 1 even for a negative shield or level, or
    // the player would start a battle dead.
    const int full = DamageCalculator::PlayerHealth();
    EXPECT_GE(full, 1);
    EXPECT_LE(full, limit);
    // A full heal of half the health on top of full health still fits.
    EXPECT_GT(static_cast<std::int64_t>(full) + full / 2, 0);
}

TEST_P(HostileProfile, CreaturesOfEveryLocationAreRatedWithinTheLimit) {
    for (int location = 1; location <= 10; ++location)
        for (int position = 0; position < 10; ++position)
            for (bool defeated : {false, true}) {
                EnemyCreature c;
                EnemyStatsCalculator::SetEnemyStats(c, 1, 10, location, position, 0, defeated);
                // Scaled creatures get 6 on top of the health base, which itself may already stand
                // at the limit.
                EXPECT_LE(c.health, DamageCalculator::kStatLimit + 6) << location << "/" << position;
                if (p.weaponLevel >= 0) {
                    EXPECT_GT(c.health, 0) << location << "/" << position;
                }
                for (int blow : c.dmg) EXPECT_LE(blow, DamageCalculator::kStatLimit) << location;
            }
}

// The interesting cases are the largest level, which has no room to rise, and the most experience
// at level 1, which calls for many levels at once. The result also has to agree with what is
// stored in the profile.
TEST_P(HostileProfile, AWonBattleNeverLowersTheLevel) {
    const int before = p.level;
    const GameResult gr = ScoreCalculator::CalculateScore(12, 0, 1, 10, 5000);
    EXPECT_EQ(gr.levelBefore, before);
    EXPECT_GE(gr.levelNow, before);
    EXPECT_EQ(p.level, gr.levelNow);
}

TEST_P(HostileProfile, ChestsRaiseEachCounterByOneOrKeepItAtTheLargest) {
    using E = E_Equipment;
    struct Reward {
        E kind;
        // Returns a reference into the profile, so the same function reads the counter before the
        // reward and again after it.
        std::function<std::int32_t&(PlayerPreferences&)> counter;
    };
    const Reward rewards[] = {
        {E::Sword, [](PlayerPreferences& q) -> std::int32_t& { return q.weaponLevel; }},
        {E::Shield, [](PlayerPreferences& q) -> std::int32_t& { return q.shieldLevel; }},
        {E::Potion, [](PlayerPreferences& q) -> std::int32_t& { return q.actions[kSlotPotion]; }},
        {E::Shuffle, [](PlayerPreferences& q) -> std::int32_t& { return q.actions[kSlotShuffle]; }},
        {E::Summon, [](PlayerPreferences& q) -> std::int32_t& { return q.actions[kSlotSummon]; }},
        {E::Annihilate, [](PlayerPreferences& q) -> std::int32_t& { return q.actions[kSlotAnnihilate]; }},
    };
    for (const Reward& r : rewards) {
        const std::int32_t before = r.counter(p);
        RewardGenerator::ActuallyGetRewards(r.kind, false);
        // The conditional also protects the expectation itself: before + 1 is not evaluated at the
        // largest value, where it would overflow.
        EXPECT_EQ(r.counter(p), before == kMax ? kMax : before + 1) << static_cast<int>(r.kind);
    }
    // The filter compares the two items' levels; it only takes rewards away.
    std::vector<E> offered{E::Sword, E::Shield, E::Potion, E::Shuffle, E::Summon, E::Annihilate};
    RewardGenerator::FilterOutRewards(offered, 3);
    EXPECT_LE(offered.size(), 6u);
    // The loop above has already raised both levels where it could. With the weapon at the largest
    // and the shield one above the smallest, the gap is 4294967294; a 32-bit subtraction would
    // overflow and could miss it.
    if (Difference(p.weaponLevel, p.shieldLevel) >= 8) {
        EXPECT_EQ(std::count(offered.begin(), offered.end(), E::Sword), 0);
    }
    if (Difference(p.shieldLevel, p.weaponLevel) >= 8) {
        EXPECT_EQ(std::count(offered.begin(), offered.end(), E::Shield), 0);
    }
    // This is static and outlives the test, so it is cleared for the next one.
    RewardGenerator::adReward = E::None;
}

TEST_P(HostileProfile, AchievementsCountWithoutWrapping) {
    // Declared before the handler, which keeps a plain pointer to it, so the client is destroyed
    // last.
    clients::LocalGameServicesClient client(profile.dir + "/achievements.json", {false, true});
    AchievementHandler handler;
    handler.client = &client;
    handler.CheckDeathAchievements();
    handler.CheckNumberOfBattlesAchievements();
    handler.CheckSpellAchievements();
    handler.LevelUpAchievement();
    // Battles met minus battles won. With the largest and the smallest value this is 4294967295,
    // while equal extremes give 0 and earn nothing.
    const std::int64_t escapes = Difference(p.enemiesEncountered, p.enemiesSlain);
    // "Escape death 100 times": earned exactly when the battles lost reach 100.
    EXPECT_EQ(p.achievements[41], escapes >= 100) << escapes << " escapes";
    EXPECT_EQ(p.achievements[50], p.enemiesEncountered >= 500);
    for (int i = 0; i < AchievementHandler::kCount; ++i) {
        const auto count = AchievementHandler::CountTowards(i);
        // An achievement without a count to show returns an empty value and is skipped.
        if (!count) continue;
        // Progress is shown between 0 and the target, even when the counter behind it is negative
        // or far beyond the target.
        EXPECT_GE(count->done, 0) << "achievement " << i;
        EXPECT_LE(count->done, count->needed) << "achievement " << i;
    }
    // Here the count has to be present and full, so that the progress shown agrees with the
    // achievement being earned.
    if (escapes >= 100) {
        const auto lost = AchievementHandler::CountTowards(41);
        ASSERT_TRUE(lost.has_value());
        EXPECT_EQ(lost->done, lost->needed);
    }
}

INSTANTIATE_TEST_SUITE_P(EditedSaves, HostileProfile, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

// The repair applies only when no location at all is open. A single open location, even one far
// along the map or a hidden one, is left as it is and the first stays closed.
TEST(LockedMap, AProfileWithNothingOpenGetsTheFirstLocation) {
    struct Case {
        const char* name;
        std::vector<int> open;      // locations open in the file
        std::vector<int> expected;  // open once loaded
    };
    const Case cases[] = {
        {"nothing open", {}, {0}},
        {"only a hidden location", {9}, {9}},
        {"a later location alone", {4}, {4}},
        {"the usual start", {0, 8, 9}, {0, 8, 9}},
    };
    for (const Case& c : cases) {
        test::TestProfile profile;
        PlayerData d;
        d.level = 1;
        for (int i : c.open) d.locaitonData[static_cast<std::size_t>(i)].locationUnlocked = true;
        profile.prefs.UpdateData(d);
        std::vector<int> open;
        for (int i = 0; i < kLocationCount; ++i)
            if (profile.prefs.locationData[static_cast<std::size_t>(i)].locationUnlocked) open.push_back(i);
        EXPECT_EQ(open, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace game
