/*
 * Turns the profile's running counters into records: once a frame it compares them with the values
 * seen before, and a difference becomes a record for the sink. Observe drives this, opening a
 * visit when the game scene appears, watching battles and then chests while it lasts, and closing
 * it once another scene is up. The visit gathers its tallies in between, so battles and chests are
 * looked at before EndVisit sends it off. Observe does nothing until a profile exists.
 */
#include "app/sim/CampaignObserver.h"

#include <cstdint>
#include <numeric>

#include "app/sim/Screen.h"
#include "game/battle/HealthBarManager.h"
#include "game/battle/Player.h"
#include "game/board/GameBoardManager.h"
#include "game/core/ContentRecords.h"
#include "game/core/GameData.h"
#include "game/core/LocationData.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/Saturating.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/MainGamePanel.h"
#include "scenes/Scenes.h"

namespace app::sim {

namespace {

constexpr double kProgressEvery = 30;  // game seconds
using game::kBossPosition;

// The index has to match the order of kChestKindNames, since it picks the slot in
// VisitRecord::chests: Location gives 6, the "map" slot. None, or a value outside the enum, gives
// -1 and is not counted.
int chest_kind(game::E_Equipment e) {
    switch (e) {
        case game::E_Equipment::Sword:
            return 0;
        case game::E_Equipment::Shield:
            return 1;
        case game::E_Equipment::Potion:
            return 2;
        case game::E_Equipment::Shuffle:
            return 3;
        case game::E_Equipment::Summon:
            return 4;
        case game::E_Equipment::Annihilate:
            return 5;
        case game::E_Equipment::Location:
            return 6;
        case game::E_Equipment::None:
            break;
    }
    return -1;
}

int spells_cast(const game::PlayerPreferences& pp) {
    // The 64-bit zero makes accumulate add in 64 bits; a plain 0 would add in int and could
    // overflow before Saturate sees the sum.
    return game::Saturate(std::accumulate(pp.spellsCast.begin(), pp.spellsCast.end(), std::int64_t{0}));
}

}  // namespace

bool CampaignObserver::CampaignDone() {
    const game::PlayerPreferences* pp = game::PlayerPreferences::pp;
    if (!pp) return false;
    for (const game::LocationData& d : pp->locationData)
        if (!d.locationUnlocked || d.enemyDefeated[kBossPosition] < 1) return false;
    return true;
}

void CampaignObserver::Observe(double now, long long chains) {
    const game::PlayerPreferences* pp = game::PlayerPreferences::pp;
    if (!pp) return;
    if (!started_) {
        // A profile played before keeps what it had: only what happens from now on is news.
        started_ = true;
        encountered_ = pp->enemiesEncountered;
        slain_ = pp->enemiesSlain;
        rewards_ = pp->numOfRewards;
        achievements_ = pp->achievements;
    }
    const bool game = Screen::SceneName() == scenes::kGameScene;
    if (game && !inGame_) StartVisit(now);
    if (inGame_) {
        WatchBattle(now, chains);
        WatchChests();
    }
    WatchAchievements(now);
    // inGame_ still holds on the first frame outside the game scene, so a battle or chest counted
    // in that frame gets into the visit first. The last chest slot is the map, so a visit that
    // found one ends as left by map.
    if (!game && inGame_) EndVisit(now, visit_.chests[kChestKinds - 1] > 0);
    // The first call reports at once because lastProgress_ starts at -1; after that the gap runs
    // from the last report, so one sent at 12 s is followed by one at about 42 s.
    if (lastProgress_ < 0 || now - lastProgress_ >= kProgressEvery) {
        lastProgress_ = now;
        sink_(Progress{seed_, now, visitsDone_, battles_});
    }
}

void CampaignObserver::Finish(double now) {
    if (inGame_) EndVisit(now, false);
    sink_(Progress{seed_, now, visitsDone_, battles_});
}

void CampaignObserver::StartVisit(double now) {
    const game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    inGame_ = true;
    battlePanel_ = false;
    visit_ = VisitRecord{};
    visit_.seed = seed_;
    visit_.start = now;
    if (pp.curLocation && pp.curLocation->locationInfo)
        visit_.location = pp.curLocation->locationInfo->locationID - 1;
}

void CampaignObserver::EndVisit(double now, bool byMap) {
    const game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    inGame_ = false;
    inBattle_ = false;
    visit_.byMap = byMap;
    visit_.end = now;
    visit_.level = pp.level;
    visit_.weapon = pp.weaponLevel;
    visit_.shield = pp.shieldLevel;
    ++visitsDone_;
    sink_(visit_);
}

void CampaignObserver::WatchBattle(double now, long long chains) {
    const game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    const game::GameUIManager* ui = game::GameUIManager::Instance;
    const game::GameBoardManager* board = game::GameBoardManager::instance;
    if (!ui || !board) return;
    // A battle begins as the room's button brings up the battle panel.
    const bool battlePanel = ui->mainGamePanel && ui->curPanel == ui->mainGamePanel;
    // Only the change from hidden to shown starts a battle; without the remembered state the
    // tallies would be reset on every frame the panel is up.
    const bool begins = battlePanel && !battlePanel_;
    battlePanel_ = battlePanel;
    if (begins) {
        inBattle_ = true;
        battleStart_ = now;
        creature_ = ui->gameData && ui->gameData->enemy ? ui->gameData->enemy->creatureName : "";
        chainsBase_ = chains;
        spellsBase_ = spells_cast(pp);
        damage_ = 0;
        lastHealth_ = -1;
    }
    // Only blows count: a new battle's full bar and a potion raise the bar.
    if (inBattle_ && board->player && board->player->health) {
        const int health = board->player->health->curHealth;
        // Adds up the drops alone: 50, 42, 60, 55 gives 8 + 5 = 13. A last health of -1 means no
        // reading yet in this battle. This runs before the check below, so the blow that ends a
        // battle still counts.
        if (lastHealth_ >= 0 && health < lastHealth_) damage_ += lastHealth_ - health;
        lastHealth_ = health;
    }
    // A battle is over when the profile's count of enemies met moves on, won or lost.
    if (pp.enemiesEncountered == encountered_) return;
    BattleRecord b;
    b.seed = seed_;
    b.battle = pp.enemiesEncountered;
    b.location = visit_.location;
    b.creature = creature_;
    // Must be compared before slain_ is brought up to date below, or no battle would read as won.
    b.won = pp.enemiesSlain > slain_;
    b.outOfTiles = !b.won && board->player && board->player->health && board->player->health->curHealth > 0;
    b.chains = static_cast<int>(chains - chainsBase_);
    b.longestChain = board->longestchain;
    b.damageTaken = damage_;
    b.score = board->score;
    b.level = pp.level;
    b.xp = pp.xp;
    b.weapon = pp.weaponLevel;
    b.shield = pp.shieldLevel;
    b.spellsUsed = game::Saturate(game::Difference(spells_cast(pp), spellsBase_));
    b.seconds = inBattle_ ? now - battleStart_ : 0;
    b.gameTime = now;
    encountered_ = pp.enemiesEncountered;
    slain_ = pp.enemiesSlain;
    inBattle_ = false;
    ++battles_;
    ++visit_.battles;
    visit_.won += b.won;
    sink_(b);
}

void CampaignObserver::WatchChests() {
    const game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    if (pp.numOfRewards == rewards_) return;
    // Taken over before the checks below, so a reward that cannot be read now is passed over and
    // not credited to a later chest.
    rewards_ = pp.numOfRewards;
    const game::GameUIManager* ui = game::GameUIManager::Instance;
    if (!ui || !ui->gameData || ui->gameData->rewards.empty()) return;
    if (const int k = chest_kind(ui->gameData->rewards.front().rewardType); k >= 0)
        ++visit_.chests[static_cast<std::size_t>(k)];
}

void CampaignObserver::WatchAchievements(double now) {
    const game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    for (int i = 0; i < game::kAchievementCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!pp.achievements[k] || achievements_[k]) continue;
        achievements_[k] = true;
        // Runs after WatchBattle, which clears inBattle_ as a battle ends. With 7 battles
        // finished, one that falls during the next fight is filed under 8, and one that falls as
        // the 7th ends under 7.
        sink_(
            AchievementRecord{seed_, i, game::SaturatingAdd(pp.enemiesEncountered, inBattle_ ? 1 : 0), now});
    }
}

}  // namespace app::sim
