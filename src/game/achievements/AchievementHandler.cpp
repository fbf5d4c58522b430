/*
 * Decides when achievements are earned, keeps them as flags in the player's profile and passes
 * them to the game-services client. Game events call the check methods, which test profile
 * counters through Earn; a newly set flag is saved at once, and most checks then send their whole
 * group through Report. A successful sign-in sends all groups again, which covers what was earned
 * while signed out. CountTowards reads the same counters to show progress without changing
 * anything. An achievement is known everywhere by its index, so flags, names, quest texts and the
 * numbers in the rules must stay in step.
 */
#include "game/achievements/AchievementHandler.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "clients/game_services/IGameServicesClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "game/core/FileNotices.h"
#include "game/core/Location.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/Saturating.h"
#include "game/core/Settings.h"

namespace game {

// The one live handler: Awake sets it, OnDestroy clears it, and a duplicate is recognised by not
// being it.
AchievementHandler* AchievementHandler::ah = nullptr;

namespace {

// Both pointers refer to string literals, so the getters can hand them out without any ownership.
struct QuestEntry {
    const char* picture;
    const char* text;
};

// Position is the achievement index, and the string is the key Settings::AchievementId looks up,
// so changing a spelling changes which identifier is found. The array takes its length from
// kCount: raising kCount without adding a name here leaves a null pointer in the last slot instead
// of stopping the build.
constexpr std::array<const char*, AchievementHandler::kCount> kConstantNames{
    "achievement_knighthood",
    "achievement_the_known_realm",
    "achievement_the_hidden_realm",
    "achievement_realm_master",
    "achievement_gearing_up_for_battle",
    "achievement_sharpening_your_first_blade",
    "achievement_loot_aplenty",
    "achievement_chest_grubber",
    "achievement_the_plunderer",
    "achievement_pillage_paladin",
    "achievement_kings_gold",
    "achievement_the_reaper_holder",
    "achievement_bearer_of_death_ultima",
    "achievement_leaf_class",
    "achievement_stone_class",
    "achievement_tree_class",
    "achievement_claw_class",
    "achievement_skull_class",
    "achievement_first_blood",
    "achievement_skrimisher",
    "achievement_knight",
    "achievement_hero",
    "achievement_conqueror",
    "achievement_ethernal_knight",
    "achievement_beast_brawler",
    "achievement_the_gatekeeper",
    "achievement_mighty_slayer",
    "achievement_by_a_thread",
    "achievement_one_to_be_reckoned_with",
    "achievement_legend",
    "achievement_apprentice_shuffler",
    "achievement_apprentice_summoner",
    "achievement_apprentice_annihilator",
    "achievement_apprentice_healer",
    "achievement_the_shuffler",
    "achievement_the_summoner",
    "achievement_the_annihilator",
    "achievement_the_healer",
    "achievement_not_today",
    "achievement_relentless_warrior",
    "achievement_bloody_mess",
    "achievement_existential_angst",
    "achievement_powerful_strike",
    "achievement_vigorous_offence",
    "achievement_formidable_blow",
    "achievement_titanic_thwack",
    "achievement_epic_wham",
    "achievement_cave_dweller",
    "achievement_dungeon_crawler",
    "achievement_crypt_connoisseur",
    "achievement_dungeon_master",
    "achievement_ravenless_town",
    "achievement_the_unkept_keep",
    "achievement_forgotten_boots",
    "achievement_the_windmill",
    "achievement_the_ininn",
    "achievement_troll_bridge",
    "achievement_the_city_of_towers",
    "achievement_the_misplaced_beacon",
    "achievement_forbidden_forest",
    "achievement_cold_castle",
};

// Runs in the same order as kConstantNames. For example, index 4 is the first shield in both
// tables and index 5 the first weapon, so inserting a row in one alone shifts every later text
// onto the wrong achievement.
constexpr std::array<QuestEntry, AchievementHandler::kCount> kQuests{{
    {"knighthood", "Reach Level 10"},
    {"knownrealm", "Unlock main 8 locations"},
    {"hidden", "Unlock Two hidden locations"},
    {"realmmaster", "Unlock all locations"},
    {"gear2", "Get your first shield"},
    {"gear", "Get your first weapon"},
    {"loot", "Open 10 treasure chests"},
    {"chestgrubb", "Open 25 treasure chests"},
    {"plunderer", "Open 100 treasure chests"},
    {"pillage", "Open 200 treasure chests"},
    {"kingsgold", "Open 400 treasure chests"},
    {"reaper", "Reach the max Weapon"},
    {"death", "Reach the max Shield"},
    {"leafclass", "Wield Weapon and shield from Leaf Class"},
    {"stoneclass", "Wield Weapon and shield from Stone Class"},
    {"treeclass", "Wield Weapon and shield from Tree Class"},
    {"clawclass", "Wield Weapon and shield from Claw Class"},
    {"skullclass", "Wield Weapon and shield from Skull Class"},
    {"firstblood", "Kill 1 creature"},
    {"skirmisher", "Kill 10 creatures"},
    {"knight", "Kill 25 creatures"},
    {"hero", "Kill 100 creatures"},
    {"conqueror", "Kill 250 creatures"},
    {"eternal", "Kill 500 creatures"},
    {"beast", "Kill each creature once"},
    {"gatekeeper", "Kill every creature 2 times"},
    {"mighty", "Kill each creature 5 times"},
    {"byathread", "Win a battle with 1% health left"},
    {"reckonwith", "Win a battle with 100% health"},
    {"legend", "Kill a creature with one stroke"},
    {"shuffler", "Cast Shuffle spell"},
    {"summoner", "Cast Summon spell"},
    {"theanni", "Cast Annihilate spell"},
    {"healer", "Use Health potion"},
    {"shuffler", "Cast Shuffle 10 times"},
    {"summoner", "Cast Summon 10 times"},
    {"theanni", "Cast Annihilate 10 times"},
    {"healer", "Use Health potion 10 times"},
    {"nottoday", "Escape death 5 times"},
    {"relentless", "Escape death 15 times"},
    {"bloody", "Escape death 50 times"},
    {"existential", "Escape death 100 times"},
    {"powerfull", "Connect 8 tiles"},
    {"vigorious", "Connect 9 tiles"},
    {"formidable", "Connect 10 tiles"},
    {"titanic", "Connect 11 tiles"},
    {"epic", "Connect 12 tiles"},
    {"cave", "Visit 10 dungeon rooms"},
    {"crawler", "Visit 100 dungeon rooms"},
    {"crypt", "Visit 250 dungeon rooms"},
    {"dmaster", "Visit 500 dungeon rooms"},
    {"raven", "Defeat all enemies in Ravenless Town"},
    {"unkept", "Defeat all bosses in Unkept Keep"},
    {"oldboots", "Defeat all enemies near Forgotten Boots"},
    {"windmill", "Defeat all bosses in Windmill"},
    {"ininn", "Defeat all bosses in The In-Inn"},
    {"troll", "Defeat all bosses on Troll Bridge"},
    {"towers", "Defeat all bosses in City of Towers"},
    {"beacon", "Defeat all bosses near Misplaced Beacon"},
    {"forest", "Defeat all bosses in Forbidden Forest"},
    {"castle", "Defeat all bosses in Cold Castle"},
}};

// Needs a live profile, since the pointer is not tested. CountTowards reads PlayerPreferences::pp
// itself because it can be asked after the profile is gone.
PlayerPreferences& profile() {
    return *PlayerPreferences::pp;
}

// The counts the rules ask for, shared with the counts shown towards them.
constexpr int kKnightLevel = 10;
constexpr int kMaxItemLevel = 130;
// In each of these tables the position is the offset from the first index of its group. Chest
// counts start at achievement 6, so kChests[2], 100 chests, belongs to achievement 8. The same
// tables feed the rules and CountTowards, which keeps the shown target equal to the tested one.
constexpr std::array<int, 5> kChests{10, 25, 100, 200, 400};
constexpr std::array<int, 6> kKills{1, 10, 25, 100, 250, 500};
constexpr std::array<int, 3> kEachCreature{1, 2, 5};
constexpr std::array<int, 4> kRooms{10, 100, 250, 500};
constexpr std::array<int, 4> kEscapes{5, 15, 50, 100};
constexpr int kManyCasts = 10;

// Guards the lookups by index that outside callers can reach; an index out of range gets an empty
// string or no count.
bool valid_index(int index) {
    return index >= 0 && index < AchievementHandler::kCount;
}

// The main locations are entries 0 to 7 of locationData; entries 8 and 9 are the hidden ones.
int unlocked_main_locations() {
    int n = 0;
    for (int i = 0; i < 8; ++i)
        if (profile().locationData[static_cast<std::size_t>(i)].locationUnlocked) ++n;
    return n;
}

bool known_realm_unlocked() {
    return unlocked_main_locations() == 8;
}
bool hidden_realm_unlocked() {
    return profile().locationData[8].locationUnlocked && profile().locationData[9].locationUnlocked;
}
bool all_locations_unlocked() {
    return known_realm_unlocked() && hidden_realm_unlocked();
}

}  // namespace

void AchievementHandler::Awake() {
    // A second handler, such as one in a scene loaded again, removes itself and leaves the first
    // in charge.
    if (ah != nullptr && ah != this) {
        gameObject()->Destroy();
        return;
    }
    ah = this;
    gameObject()->DontDestroyOnLoad();
}

void AchievementHandler::Start() {
    // A duplicate that Awake has already given up on must not activate the client or sign in a
    // second time.
    if (ah != this) return;
    if (client != nullptr) {
        client->Activate();
        // A list on this device that could not be read is told of with the profile's own.
        if (const std::string problem = client->ReadProblem(); !problem.empty())
            FileNotices::AddLoadProblem(problem);
        // A list drawn on this device shows the counts the profile holds; the counter asks the
        // live profile each time and answers nothing once it is gone.
        client->SetAchievementCounter([](const std::string& id) -> std::optional<clients::AchievementCount> {
            // Turns the handler's own count into the client's type; an achievement without a
            // useful count stays empty.
            const std::optional<Count> c = CountTowards(id);
            if (!c) return std::nullopt;
            return clients::AchievementCount{c->done, c->needed};
        });
    }
    // Nothing is earned or reported here: the unlock rules run where locations open, so a new
    // profile, whose two hidden locations are open from the first start, earns nothing unplayed.
    SignIn();
}

void AchievementHandler::Update() {
    // The client's save result can change without a report from here, so it is compared each frame
    // with the last one noted. NoteListSave stores the new value, so one change is told once and
    // not on every frame.
    if (ah == this && client != nullptr && client->SaveProblem() != notedListProblem_) NoteListSave();
}

void AchievementHandler::OnDestroy() {
    // The test keeps a duplicate's destruction from clearing the pointer to the handler that
    // stays.
    if (ah == this) ah = nullptr;
}

// --- rules ---

bool AchievementHandler::Earn(int index, bool condition) {
    // Returns true only on the change from unearned to earned, which is what lets the callers send
    // a group just once per change. A flag is not taken back here when its condition later fails.
    // Each new flag is saved separately, so two earned in one check save the profile twice.
    auto& flag = profile().achievements[static_cast<std::size_t>(index)];
    if (flag || !condition) return false;
    flag = true;
    profile().SaveData();
    return true;
}

void AchievementHandler::CheckChainLengthAchievements(int chainLen) {
    bool earned = false;
    // Each length matches its own achievement: a chain of 10 sets 42 + 10 - 8 = 44 and leaves 42
    // and 43 alone. The |= matters here and in the other checks, because it calls Earn every time,
    // while || would skip the rest after the first success.
    for (int len = 8; len <= 12; ++len) earned |= Earn(42 + len - 8, chainLen == len);
    if (earned) SendChainLengthAchievements();
}

void AchievementHandler::BattleWinOneBLowAchievement() {
    Earn(29, true);
}

void AchievementHandler::BattleHPWinAchievements(float health) {
    // Health is a fraction of the full amount: 0.01 or less earns the narrow win, and exactly 1
    // the untouched one.
    bool earned = Earn(27, health <= 0.01f);
    earned |= Earn(28, health == 1.0f);
    if (earned) SendBattleHPWinAchievements();
}

void AchievementHandler::CheckSpellAchievements() {
    const auto& cast = profile().spellsCast;
    // Shuffle, summon, annihilate, potion: once, then ten times.
    constexpr std::array<int, 4> slots{kSlotShuffle, kSlotSummon, kSlotAnnihilate, kSlotPotion};
    // The order of slots fixes the indices: 30 to 33 for the first cast and 34 to 37 for the
    // tenth. Ten summons, the second slot, therefore hold 31 and 35.
    bool earned = false;
    for (int i = 0; i < 4; ++i)
        earned |= Earn(30 + i, cast[static_cast<std::size_t>(slots[static_cast<std::size_t>(i)])] >= 1);
    for (int i = 0; i < 4; ++i)
        earned |=
            Earn(34 + i, cast[static_cast<std::size_t>(slots[static_cast<std::size_t>(i)])] >= kManyCasts);
    if (earned) SendSpellAchievements();
}

void AchievementHandler::CheckNumberOfBattlesAchievements() {
    bool earned = false;
    // Reaching a high count also earns the lower ones: 120 encounters satisfy 10 and 100, so 47
    // and 48 are set.
    for (int i = 0; i < 4; ++i)
        earned |= Earn(47 + i, profile().enemiesEncountered >= kRooms[static_cast<std::size_t>(i)]);
    if (earned) SendNumberOfBattlesAchievements();
}

void AchievementHandler::CheckDeathAchievements() {
    // Encounters that did not end in a kill count as escapes. With 20 encountered and 14 slain the
    // difference is 6, which earns 38 (five escapes) but not 39 (fifteen). The difference is kept
    // in 64 bits.
    const std::int64_t lost = Difference(profile().enemiesEncountered, profile().enemiesSlain);
    bool earned = false;
    for (int i = 0; i < 4; ++i) earned |= Earn(38 + i, lost >= kEscapes[static_cast<std::size_t>(i)]);
    if (earned) SendDeathAchievements();
}

void AchievementHandler::LocationDefeatedAchievements(const Location& curLoc) {
    bool earned = false;
    // Without its info or data the location's own achievement is skipped, but the kill totals
    // below are still tested.
    if (curLoc.locationInfo != nullptr && curLoc.locationData != nullptr) {
        const int id = curLoc.locationInfo->locationID;
        // Location ids start at 1, so location 1 sets achievement 51 and location 10 sets 60.
        // Every creature counter of the location must be at least 1.
        if (id >= 1 && id <= 10) {
            const auto& counts = curLoc.locationData->enemyDefeated;
            const bool allBeaten = std::all_of(counts.begin(), counts.end(), [](int c) { return c >= 1; });
            earned |= Earn(50 + id, allBeaten);
        }
    }

    for (int i = 0; i < 6; ++i)
        earned |= Earn(18 + i, profile().enemiesSlain >= kKills[static_cast<std::size_t>(i)]);

    // The smallest counter over all locations decides, so a single creature never beaten blocks
    // all three. A smallest count of 3 earns 24 and 25 (one and two kills each), but not 26, which
    // needs five.
    int fewest = std::numeric_limits<int>::max();
    for (const LocationData& loc : profile().locationData)
        for (int c : loc.enemyDefeated) fewest = std::min(fewest, c);
    for (int i = 0; i < 3; ++i) earned |= Earn(24 + i, fewest >= kEachCreature[static_cast<std::size_t>(i)]);

    if (earned) SendLocationDefeatedAchievements();
}

void AchievementHandler::CheckRewardAchievements(E_ItemClass eweapon, E_ItemClass eshield) {
    const PlayerPreferences& p = profile();
    // Compares classes by their order in E_ItemClass, so a higher class also satisfies the lower
    // rules and reordering the enum would change them. The lower of the two items decides: a Claw
    // weapon with a Stone shield earns up to Stone.
    auto bothAtLeast = [&](E_ItemClass c) { return eweapon >= c && eshield >= c; };
    bool earned = false;
    // Leaf also asks for level 1 on both items; the class comparison alone does not earn it.
    earned |= Earn(13, bothAtLeast(E_ItemClass::Leaf) && p.weaponLevel >= 1 && p.shieldLevel >= 1);
    earned |= Earn(14, bothAtLeast(E_ItemClass::Stone));
    earned |= Earn(15, bothAtLeast(E_ItemClass::Tree));
    earned |= Earn(16, bothAtLeast(E_ItemClass::Claw));
    earned |= Earn(17, bothAtLeast(E_ItemClass::Skull));
    earned |= Earn(4, p.shieldLevel >= 1);
    earned |= Earn(5, p.weaponLevel >= 1);
    earned |= Earn(11, p.weaponLevel >= kMaxItemLevel);
    earned |= Earn(12, p.shieldLevel >= kMaxItemLevel);
    for (int i = 0; i < 5; ++i) earned |= Earn(6 + i, p.numOfRewards >= kChests[static_cast<std::size_t>(i)]);
    if (earned) SendRewardAchievements();
}

void AchievementHandler::LevelUpAchievement() {
    Earn(0, profile().level >= kKnightLevel);
    // Sent at every call, earned or not, because this achievement reports partial progress.
    SendLevelUpAchievement();
}

void AchievementHandler::LocationUnlockAchievements() {
    // The three are independent flags, and the call that opens the last location can set several
    // of them together.
    bool earned = Earn(1, known_realm_unlocked());
    earned |= Earn(2, hidden_realm_unlocked());
    earned |= Earn(3, all_locations_unlocked());
    if (earned) SendLocationUnlockAchievements();
}

// --- counts ---

std::optional<AchievementHandler::Count> AchievementHandler::CountTowards(int index) {
    const PlayerPreferences* p = PlayerPreferences::pp;
    if (p == nullptr || !valid_index(index)) return std::nullopt;
    // Small helpers for the rules below; count keeps the shown value between 0 and the target, so
    // 137 kills towards 100 read as 100 of 100.
    auto at = [](const auto& table, int i) { return table[static_cast<std::size_t>(i)]; };
    auto count = [](int done, int needed) { return Count{std::clamp(done, 0, needed), needed}; };
    auto unlocked = [&](int from, int to) {
        int n = 0;
        // The unlocked flag adds as 0 or 1.
        for (int i = from; i < to; ++i) n += p->locationData[static_cast<std::size_t>(i)].locationUnlocked;
        return n;
    };
    // Creature counters, of every location, at `times` or more.
    auto creaturesBeaten = [&](int times) {
        int n = 0;
        // Counters are counted per location, so the result is the number of location and creature
        // pairs that have reached the number of kills.
        for (const LocationData& loc : p->locationData)
            n += static_cast<int>(std::count_if(loc.enemyDefeated.begin(), loc.enemyDefeated.end(),
                                                [times](int c) { return c >= times; }));
        return n;
    };
    // Same order as the slots in CheckSpellAchievements, so that index 34 reads the shuffles and
    // 37 the potions.
    const std::array<int, 4> casts{p->spellsCast[kSlotShuffle], p->spellsCast[kSlotSummon],
                                   p->spellsCast[kSlotAnnihilate], p->spellsCast[kSlotPotion]};

    // Only counts that say more than earned or not: nothing for a rule of one step or of a kind,
    // nor for the two hidden locations, open from the first start but earned when a location opens.
    if (index == 0) return count(p->level, kKnightLevel);
    if (index == 1) return count(unlocked(0, 8), 8);
    if (index == 3) return count(unlocked(0, kLocationCount), kLocationCount);
    if (index >= 6 && index <= 10) return count(p->numOfRewards, at(kChests, index - 6));
    if (index == 11) return count(p->weaponLevel, kMaxItemLevel);
    if (index == 12) return count(p->shieldLevel, kMaxItemLevel);
    // The kill group starts at 18, but 18 is a single kill and gets no count. The offset still
    // runs from 18: index 19 reads kKills[1], 10 kills.
    if (index >= 19 && index <= 23) return count(p->enemiesSlain, at(kKills, index - 18));
    if (index >= 24 && index <= 26) {
        // The total is the number of creature counters in one location times the number of
        // locations; the temporary LocationData is made only to ask its size.
        const int creatures = kLocationCount * static_cast<int>(LocationData{}.enemyDefeated.size());
        return count(creaturesBeaten(at(kEachCreature, index - 24)), creatures);
    }
    if (index >= 34 && index <= 37) return count(at(casts, index - 34), kManyCasts);
    // A difference below zero ends up as 0 through the clamp in count.
    if (index >= 38 && index <= 41)
        return count(Saturate(Difference(p->enemiesEncountered, p->enemiesSlain)), at(kEscapes, index - 38));
    if (index >= 47 && index <= 50) return count(p->enemiesEncountered, at(kRooms, index - 47));
    if (index >= 51 && index <= 60) {
        // Index 51 is entry 0 of locationData, the same location whose id of 1 sets achievement 51
        // in LocationDefeatedAchievements.
        const auto& counts = p->locationData[static_cast<std::size_t>(index - 51)].enemyDefeated;
        return count(
            static_cast<int>(std::count_if(counts.begin(), counts.end(), [](int c) { return c >= 1; })),
            static_cast<int>(counts.size()));
    }
    return std::nullopt;
}

std::optional<AchievementHandler::Count> AchievementHandler::CountTowards(const std::string& identifier) {
    // Must come before the search: Identifier returns an empty string for an achievement with no
    // identifier set, so an empty request would match the first of those.
    if (identifier.empty()) return std::nullopt;
    for (int i = 0; i < kCount; ++i)
        if (Identifier(i) == identifier) return CountTowards(i);
    return std::nullopt;
}

// --- reporting ---

void AchievementHandler::SignIn() {
    // When the client is already signed in, nothing is sent again from here; the checks send new
    // achievements themselves.
    if (client == nullptr || client->IsSignedIn()) return;
    // The callback uses this handler, so it relies on the handler still existing when the answer
    // arrives. A failed sign-in is just logged; the flags stay in the profile for a later success.
    client->SignIn([this](bool success) {
        if (success) {
            engine::Log::Info("Logged in to google play");
            SendAchievements();
        } else {
            engine::Log::Info("cant log in to google play");
        }
    });
}

void AchievementHandler::SendAchievements() {
    SendDeathAchievements();
    SendChainLengthAchievements();
    SendSpellAchievements();
    SendRewardAchievements();
    SendNumberOfBattlesAchievements();
    SendBattleHPWinAchievements();
    SendBattleWinOneBLowAchievement();
    SendLocationUnlockAchievements();
    SendLocationDefeatedAchievements();
    SendLevelUpAchievement();
}

void AchievementHandler::Report(int index) {
    // Tested first, so callers can pass a whole group and only the earned ones go out.
    // Achievements reported before are sent again with the rest of their group.
    if (!profile().achievements[static_cast<std::size_t>(index)]) return;
    if (client == nullptr) return;
    const std::string id = Identifier(index);
    if (id.empty()) {
        engine::Log::Warning(std::string("No game-services identifier is set for ") + ConstantName(index));
        return;
    }
    // The amount is a percentage; an earned flag means complete.
    client->ReportProgress(id, 100.0);
    NoteListSave();
}

// Uses the client without a test, so callers check it first.
void AchievementHandler::NoteListSave() {
    // The list is written with every report, on this device; a failed write is told like any other.
    const std::string problem = client->SaveProblem();
    // Remembered on success as well as failure, so Update sees a difference only when the state
    // changes again.
    notedListProblem_ = problem;
    if (problem.empty())
        FileNotices::Saved(kListNotice);
    else
        FileNotices::SaveFailed(kListNotice, problem);
}

void AchievementHandler::SendDeathAchievements() {
    for (int i : {38, 39, 40, 41}) Report(i);
}

void AchievementHandler::SendChainLengthAchievements() {
    for (int i : {42, 43, 44, 45, 46}) Report(i);
}

void AchievementHandler::SendSpellAchievements() {
    for (int i : {30, 31, 32, 33, 34, 35, 36, 37}) Report(i);
}

void AchievementHandler::SendRewardAchievements() {
    // Follows the rule order of CheckRewardAchievements: classes, first items, top items, then
    // chests.
    for (int i : {13, 14, 15, 16, 17, 4, 5, 11, 12, 6, 7, 8, 9, 10}) Report(i);
}

void AchievementHandler::SendNumberOfBattlesAchievements() {
    for (int i : {47, 48, 49, 50}) Report(i);
}

void AchievementHandler::SendBattleHPWinAchievements() {
    for (int i : {27, 28}) Report(i);
}

void AchievementHandler::SendBattleWinOneBLowAchievement() {
    Report(29);
}

void AchievementHandler::SendLocationUnlockAchievements() {
    // The unlocks are tested again: only what still holds is reported.
    if (known_realm_unlocked()) Report(1);
    // Report asks for the earned flag as well. In a new profile both hidden locations are already
    // open, yet nothing goes out until LocationUnlockAchievements has set the flag.
    if (hidden_realm_unlocked()) Report(2);
    if (all_locations_unlocked()) Report(3);
}

void AchievementHandler::SendLocationDefeatedAchievements() {
    for (int i : {51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 18, 19, 20, 21, 22, 23, 24, 25, 26}) Report(i);
}

void AchievementHandler::SendLevelUpAchievement() {
    if (client == nullptr) return;
    // Goes round Report, which would hold everything back until the flag is set.
    const std::string id = Identifier(0);
    if (id.empty()) return;
    // Ten percent for each level: level 7 reports 70 and level 10 reports 100. The factor fits
    // kKnightLevel, so changing that level means changing this too.
    client->ReportProgress(id, static_cast<double>(profile().level) * 10.0);
    NoteListSave();
}

void AchievementHandler::ShowAchievements() {
    if (client != nullptr) client->ShowAchievements();
}

// --- names ---

const char* AchievementHandler::ConstantName(int index) {
    // An index out of range gives an empty string, not null, so the result can always be used as
    // text.
    return valid_index(index) ? kConstantNames[static_cast<std::size_t>(index)] : "";
}

std::string AchievementHandler::Identifier(int index) {
    // Empty for two reasons that look alike to the caller: an index out of range, or no identifier
    // set for the name.
    return valid_index(index) ? Settings::AchievementId(ConstantName(index)) : std::string();
}

const char* AchievementHandler::QuestPicture(int index) {
    return valid_index(index) ? kQuests[static_cast<std::size_t>(index)].picture : "";
}

const char* AchievementHandler::QuestText(int index) {
    return valid_index(index) ? kQuests[static_cast<std::size_t>(index)].text : "";
}

}  // namespace game
