#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/core/Enums.h"

namespace clients {
class IGameServicesClient;
}

namespace game {

class Location;

// The 61 local achievements (flags of PlayerPreferences::pp->achievements) and their mirror on
// the game-services list. Long-lived: the first instance takes the slot `ah` and survives
// scene changes; a later copy destroys its own object.
//
// Rule operations: call them after the counters they read have been updated. Each sets the
// flags newly earned (saving the profile after each one) and reports its group if it earned
// anything.
class AchievementHandler : public engine::Component {
  public:
    static AchievementHandler* ah;

    static constexpr int kCount = 61;

    // The game-services client, handed in before Start by whoever builds the service and
    // living longer than it; without one the achievements stay local.
    clients::IGameServicesClient* client = nullptr;

    void Awake() override;
    void Start() override;  // activates the client, then SignIn()
    // Tells of the list's save when the disk answers after the report that asked for it.
    void Update() override;
    void OnDestroy() override;

    // --- rule operations (who calls them) ---
    // Chain resolution, for a released chain of 8 or more tiles, before its damage is dealt.
    void CheckChainLengthAchievements(int chainLen);
    // Chain resolution, when a chain kills the creature with 25 tiles still visible. No report.
    void BattleWinOneBLowAchievement();
    // Chain resolution, when a chain kills the creature (after the one above): the player's
    // remaining health / (2 * shieldLevel + 20).
    void BattleHPWinAchievements(float health);
    // Battle action menu, after a spell or potion was used and counted in spellsCast.
    void CheckSpellAchievements();
    // Game scene controller, end of every battle, right after enemiesEncountered + 1.
    void CheckNumberOfBattlesAchievements();
    // Game scene controller, end of a lost battle, after CheckNumberOfBattlesAchievements.
    void CheckDeathAchievements();
    // Game scene controller, end of a won battle, after enemiesSlain + 1 and the creature's
    // enemyDefeated + 1, before the next location is unlocked and the profile saved.
    void LocationDefeatedAchievements(const Location& curLoc);
    // Chest panel, for every chest, after numOfRewards + 1 and after the reward was applied:
    // the item classes of the weapon and shield for the current levels.
    void CheckRewardAchievements(E_ItemClass eweapon, E_ItemClass eshield);
    // Game scene controller, continuing from the win/lose screen after a level rise. Always
    // reports the level.
    void LevelUpAchievement();
    // Wherever a location's locationUnlocked becomes true (boss unlock, developer panel).
    void LocationUnlockAchievements();

    // --- reporting to the game-services list ---
    void SignIn();
    void SendAchievements();
    void SendDeathAchievements();
    void SendChainLengthAchievements();
    void SendSpellAchievements();
    void SendRewardAchievements();
    void SendNumberOfBattlesAchievements();
    void SendBattleHPWinAchievements();
    void SendBattleWinOneBLowAchievement();
    void SendLocationUnlockAchievements();
    void SendLocationDefeatedAchievements();
    void SendLevelUpAchievement();
    // The quest panel's button: opens the client's achievements list.
    void ShowAchievements();

    // The identifier constant's name of achievement `index` ("achievement_legend"), and the
    // identifier the settings give it.
    static const char* ConstantName(int index);
    static std::string Identifier(int index);
    // The quest entry's picture and text of achievement `index`.
    static const char* QuestPicture(int index);
    static const char* QuestText(int index);

    // How far the profile is towards achievement `index` (by index or by its identifier), for
    // the rules that count to more than one: the level, the main and all locations open, chests, item levels,
    // kills, creatures beaten, spells cast ten times, escapes, rooms, a location's creatures.
    // Nothing for the others, or without a profile.
    struct Count {
        int done = 0;  // at most `needed`
        int needed = 0;
    };
    static std::optional<Count> CountTowards(int index);
    static std::optional<Count> CountTowards(const std::string& identifier);

  private:
    bool Earn(int index, bool condition);
    void Report(int index);
    // Where the notices keep the achievements list's failed saves.
    static constexpr const char* kListNotice = "achievements list";
    void NoteListSave();
    // The list's save problem as the notices have it.
    std::string notedListProblem_;
};

}  // namespace game
