/*
 * Runs a location visit by hiding one panel and then initialising and showing the next, with
 * gameData as the state the panels are filled from. The title card leads through ExitLocationPanel
 * to GoToNextLocation, and ShowBoard turns the room into either a chest or a battle. SomeoneWon
 * writes the battle's outcome into the profile and saves it before the result screen opens.
 * WinLooseScreenContinue then picks the level-up panel, an advert's reward or the next room.
 */
#include "game/game_scene/GameUIManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementHandler.h"
#include "game/battle/ItemPanel.h"
#include "game/battle/Player.h"
#include "game/battle/ScoreCalculator.h"
#include "game/board/GameBoardManager.h"
#include "game/core/DBHandler.h"
#include "game/core/GameData.h"
#include "game/core/IShowHideable.h"
#include "game/core/Location.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/Saturating.h"
#include "game/game_scene/DungeonPanel.h"
#include "game/game_scene/LocationPanel.h"
#include "game/game_scene/MainGamePanel.h"
#include "game/game_scene/WinLooseHandler.h"
#include "game/rewards/RewardGenerator.h"
#include "game/services/AudioHandler.h"

namespace game {

GameUIManager* GameUIManager::Instance = nullptr;

namespace {

// Location IDs count from 1 and locationData from 0, so a location's ID is also the index of the
// record after its own: winning through location 3 opens locationData[3]. IDs above this one open
// nothing.
constexpr int kLastUnlockingLocationID = 7;
constexpr int kExpansionLocationID = 8;

AchievementHandler* achievements() {
    return AchievementHandler::ah;
}

// The creature's place in its location's list, or -1 when its picture number is not listed.
int creature_position(const EnemyCreature& creature, const LocationInfo& location) {
    int number = 0;
    const std::string& id = creature.creatureImageID;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    // The whole string has to be a number: "12" is looked up as 12, while "12a" and an empty
    // string both give -1.
    if (error != std::errc{} || end != id.data() + id.size()) return -1;
    const auto& list = location.possibleMonsters;
    const auto it = std::find(list.begin(), list.end(), number);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Why the battle that just ended was lost: the player fell to a blow, or the board ran out of tiles.
std::string loss_reason() {
    const GameBoardManager* board = GameBoardManager::instance;
    // Only a dead player gets the first message. Any other loss falls through to the one about
    // tiles, as does a missing board or player.
    if (board && board->player && board->player->IsDead())
        return "Its blow of " + std::to_string(board->player->LastBlow()) + " took the last of your health.";
    return "The board ran out of tiles: two or fewer lose the battle.";
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares GameData,
// and unique_ptr needs the complete type to delete it.
GameUIManager::GameUIManager() = default;
GameUIManager::~GameUIManager() = default;

void GameUIManager::Awake() {
    if (Instance && Instance != this) {
        gameObject()->Destroy();
        return;
    }
    Instance = this;
}

void GameUIManager::OnDestroy() {
    // The test keeps a duplicate manager turned away in Awake from clearing the pointer to the
    // first one.
    if (Instance == this) Instance = nullptr;
}

void GameUIManager::Start() {
    PlayerPreferences& pp = *PlayerPreferences::pp;
    // With no location chosen the visit falls back to the first. locationData points at the
    // profile's own record, so copies of this Location still lead to the same record.
    if (!pp.curLocation) {
        Location loc;
        loc.locationInfo = DBHandler::Instance->GetLocation(0);
        loc.locationData = &pp.locationData[0];
        Location::SetLocation(loc, 0);
        pp.curLocation = loc;
    }
    // The steps that follow dereference gameData without a check, so it has to exist before
    // GoToLocation runs.
    gameData = std::make_unique<GameData>(true, *pp.curLocation);
    GoToLocation();
    // The title card asks for no theme of its own, so the visit's theme is the only fade now.
    PlayMusic(E_ThemeMusic::Game);
}

void GameUIManager::GoToLocation() {
    if (!locationPanel) {
        engine::Log::Warning("GameUIManager: the scene has no title card");
        return;
    }
    locationPanel->Initialise(*gameData);
    locationPanel->Show();
    curPanel = locationPanel;
}

void GameUIManager::ExitLocationPanel() {
    PlaySound(E_SoundType::Flag);
    if (curPanel) curPanel->Hide();
    GoToNextLocation();
}

void GameUIManager::GoToNextLocation() {
    gameData->LoadNewdungeonLocation();
    if (!dungeonPanel) {
        engine::Log::Warning("GameUIManager: the scene has no room card");
        return;
    }
    dungeonPanel->Initialise(*gameData);
    dungeonPanel->Show();
    curPanel = dungeonPanel;
}

void GameUIManager::ShowBoard() {
    if (curPanel) curPanel->Hide();
    UnlockAnimation();
    const Location& loc = gameData->location;
    gameData->rewards = RewardGenerator::GetRewards(
        loc.locationInfo->possibleRewards, locationUnlocked,
        Location::IsLocationDefeated(loc.locationData->maxEnemyDefeatedIndex),
        loc.locationData->enemyDefeated[kBossPosition] > 0, loc.locationInfo->locationID);
    locationUnlocked = false;
    // A room with rewards is a chest and has no battle: returning here means no enemy is drawn and
    // the battle theme does not start.
    if (!gameData->rewards.empty()) {
        ShowRewardPanel(false);
        return;
    }
    PlayMusic(E_ThemeMusic::Battle);
    // The enemy has to be chosen before the battle panel is initialised, because
    // MainGamePanel::Initialise dereferences gameData.enemy.
    gameData->GetNextEnemy();
    if (itemPanel) itemPanel->Initialise(*gameData);
    if (!mainGamePanel) {
        engine::Log::Warning("GameUIManager: the scene has no battle panel");
        return;
    }
    mainGamePanel->Initialise(*gameData);
    mainGamePanel->Show();
    curPanel = mainGamePanel;
}

void GameUIManager::ShowRewardPanel(bool fromAd) {
    gameData->isRewardFromAd = fromAd;
    Increment(PlayerPreferences::pp->numOfRewards);
    if (dungeonPanel) dungeonPanel->Hide();
    if (!rewardPanel) {
        // The reward is in the profile already; without its panel the visit walks on.
        engine::Log::Warning("GameUIManager: the scene has no chest panel");
        GoToNextLocation();
        return;
    }
    // The chest panel is not stored in curPanel, which is why HideRewardPanel closes it directly.
    rewardPanel->Initialise(*gameData);
    rewardPanel->Show();
}

void GameUIManager::UnlockAnimation() {
    const Location& loc = gameData->location;
    // maxEnemyDefeatedIndex is one more than the furthest beaten creature's place, so 10 stands
    // for the tenth in the list. The boss count must be exactly 1: from the second defeat on, this
    // no longer raises the flag.
    if (loc.locationInfo->locationID == kExpansionLocationID &&
        loc.locationData->maxEnemyDefeatedIndex == 10 && loc.locationData->enemyDefeated[kBossPosition] == 1)
        PlayerPreferences::pp->shouldShowExpansionAnim = true;
}

void GameUIManager::SomeoneWon(E_PlayerType someone, int longestChain, int numberOfAttacks, int damageTaken,
                               int baseScore) {
    PlayerPreferences& pp = *PlayerPreferences::pp;
    // A loss passes this default result on to the result screen; only a win fills it in.
    GameResult gr{};
    PlayMusic(E_ThemeMusic::Game);
    Increment(pp.enemiesEncountered);
    if (achievements()) achievements()->CheckNumberOfBattlesAchievements();
    if (someone == E_PlayerType::Enemy && achievements()) achievements()->CheckDeathAchievements();

    if (someone == E_PlayerType::Player) {
        Location& loc = gameData->location;
        Increment(pp.enemiesSlain);
        gr = ScoreCalculator::CalculateScore(longestChain, damageTaken, numberOfAttacks,
                                             loc.locationInfo->locationID, baseScore);
        // Kept for later, since the result screen comes first and WinLooseScreenContinue acts on
        // the flag when the player moves on.
        lvlUp = gr.levelNow > gr.levelBefore;
        // A creature missing from its location's list cannot be recorded as defeated.
        const int k = creature_position(*gameData->enemy, *loc.locationInfo);
        // The upper bound guards the record in case the location lists more creatures than it has
        // room for. Beating the creature at place 3 raises enemyDefeated[3] and lifts
        // maxEnemyDefeatedIndex to 4, unless it is already higher; beating an earlier creature
        // again never lowers it.
        if (k >= 0 && k < static_cast<int>(loc.locationData->enemyDefeated.size())) {
            Increment(loc.locationData->enemyDefeated[static_cast<std::size_t>(k)]);
            if (loc.locationData->maxEnemyDefeatedIndex < k + 1)
                loc.locationData->maxEnemyDefeatedIndex = k + 1;
        }
        if (achievements()) achievements()->LocationDefeatedAchievements(loc);
        locationUnlocked = false;
        // This has to follow the update of enemyDefeated above, because the boss's count there
        // decides whether the next location opens. Run earlier, it would miss the boss's first
        // defeat.
        UnlockNextLocation(loc.locationInfo->locationID);
    }

    // Saving comes after the counters, score and unlocks but before the screens change, so the
    // outcome is kept even when the method returns early for want of a result screen.
    pp.SaveData();
    if (mainGamePanel) mainGamePanel->Hide();
    if (!winLooseHandler) {
        engine::Log::Warning("GameUIManager: the scene has no result screen");
        return;
    }
    if (someone == E_PlayerType::Enemy) winLooseHandler->lossReason = loss_reason();
    winLooseHandler->Initialise(someone, gr);
    winLooseHandler->Show();
}

void GameUIManager::UnlockNextLocation(int locationID) {
    if (locationID > kLastUnlockingLocationID || locationID < 1) return;
    PlayerPreferences& pp = *PlayerPreferences::pp;
    LocationData& next = pp.locationData[static_cast<std::size_t>(locationID)];
    // A location that is already open stops here, so the flag and the achievement check come only
    // with its first opening.
    if (next.locationUnlocked || gameData->location.locationData->enemyDefeated[kBossPosition] < 1) return;
    next.locationUnlocked = true;
    locationUnlocked = true;
    if (achievements()) achievements()->LocationUnlockAchievements();
}

void GameUIManager::WinLooseScreenContinue() {
    if (creatureImage) creatureImage->color = engine::Color::Clear();
    if (creatureImageAttack) creatureImageAttack->color = engine::Color::Clear();
    if (creatureImageAttackText) creatureImageAttackText->color = engine::Color::Clear();
    if (winLooseHandler) winLooseHandler->Hide();
    PlaySound(E_SoundType::Flag);
    // An advert reward is already in the profile; taking it here keeps a later room's chest
    // from showing it again, even when the level-up leaves it unpresented.
    gameData->rewards = RewardGenerator::GetAdRewards();
    locationUnlocked = false;
    if (lvlUp) {
        if (achievements()) achievements()->LevelUpAchievement();
        // Cleared whether or not the panel exists. SomeoneWon sets lvlUp only after a win, so a
        // flag left standing would bring the level-up back after a later loss.
        lvlUp = false;
        if (!lvlUpPanel) {
            engine::Log::Warning("GameUIManager: the scene has no level-up panel");
            GoToNextLocation();
            return;
        }
        lvlUpPanel->Initialise(*gameData);
        lvlUpPanel->Show();
        return;
    }
    if (!gameData->rewards.empty()) {
        ShowRewardPanel(true);
        return;
    }
    GoToNextLocation();
}

void GameUIManager::HideRewardPanel() {
    if (rewardPanel) rewardPanel->Hide();
    GoToNextLocation();
}

// Unlike YouLost, this way out asks for the menu's theme itself and saves the profile before the
// scene changes.
void GameUIManager::YouWonDungeon() {
    PlayMusic(E_ThemeMusic::Menu);
    PlayerPreferences::pp->SaveData();
    engine::SceneManager::LoadScene(1);
}

void GameUIManager::YouLost() {
    engine::SceneManager::LoadScene(0);
}

void GameUIManager::HideAdFlag() {
    if (winLooseHandler) winLooseHandler->HideFlag();
}

}  // namespace game
