#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "clients/adverts/LocalRewardedAdClient.h"
#include "clients/story/LocalStoryRunner.h"
#include "clients/story/StoryScript.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ArtCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementHandler.h"
#include "game/battle/Enemy.h"
#include "game/battle/HealthBarManager.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"
#include "game/core/FileNotices.h"
#include "game/core/GameData.h"
#include "game/core/LocalOptions.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/SaveFile.h"
#include "game/game_scene/GameUIManager.h"
#include "game/menu_scene/MapLocationUnlocked.h"
#include "game/menu_scene/MenuHandler.h"
#include "game/menu_scene/StoryPanel.h"
#include "game/menu_scene/TapNotice.h"
#include "game/rewards/RewardBase.h"
#include "game/rewards/RewardPanel.h"
#include "game/services/AdHandler.h"
#include "game/services/AudioHandler.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"
#include "support/clients/FakeGameServicesClient.h"
#include "support/game/BoardPlay.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

engine::Scene* active() {
    return engine::SceneManager::activeScene();
}

// The shipped story, checked against the shipped art picks as the game does at start.
std::unique_ptr<clients::LocalStoryRunner> ShippedStory() {
    engine::ArtCatalog::Load(MURKDELVE_SOURCE_DIR "/content/art");
    return std::make_unique<clients::LocalStoryRunner>(clients::StoryScript::Load(
        MURKDELVE_SOURCE_DIR "/content/stories.json",
        {game::MenuHandler::kStoryToMapCall, game::MenuHandler::kStoryToGameCall}));
}

// The game from its first start: the loader, then the menu, with the clients of this machine
// (game services faked) handed in.
class MenuScene : public ::testing::Test {
  protected:
    explicit MenuScene(bool developer = false) : developer_(developer) {}

    clients::LocalRewardedAdClient adverts;
    testsupport::FakeGameServicesClient gameServices;
    std::unique_ptr<clients::LocalStoryRunner> stories = ShippedStory();
    bool developer_;
    struct Registered {
        explicit Registered(const scenes::Services& services) { scenes::RegisterScenes(services); }
    } registered_{{&adverts, &gameServices, stories.get(), developer_}};
    testsupport::Harness h{5};

    void ToTheMenu() {
        ASSERT_TRUE(h.RunUntil([] { return active()->name() == scenes::kMenuScene; }, 3));
        h.Frame();
    }
    GameObject* Find(const std::string& path) const {
        GameObject* o = active()->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    engine::CanvasGroup* View(const std::string& name) const {
        GameObject* o = Find("Canvas/" + name);
        return o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
    }
    bool Shown(const std::string& view) const {
        const engine::CanvasGroup* g = View(view);
        return g && g->alpha == 1 && g->interactable && g->blocksRaycasts;
    }
    game::StoryPanel* Story() const { return Find("Canvas/Story")->GetComponent<game::StoryPanel>(); }
    game::TapNotice* Notice() const { return Find("Canvas/TapNotice")->GetComponent<game::TapNotice>(); }
    game::MapLocationUnlocked* Marker(int index) const {
        return Find("Canvas/Map/Land/Location" + std::to_string(index + 1))
            ->GetComponent<game::MapLocationUnlocked>();
    }
    void WriteIntoData(const std::string& name, const std::string& bytes) const {
        std::ofstream(fs::path(h.dataPath()) / name, std::ios::binary) << bytes;
    }

    // The theme the player hears: the playing music source at the higher volume.
    static std::string Music() {
        const game::AudioHandler* audio = game::AudioHandler::instance;
        const engine::AudioSource* heard = nullptr;
        for (int i = 0; i < 2; ++i) {
            const engine::AudioSource* s = audio->audioSources[static_cast<std::size_t>(i)];
            if (s->isPlaying() && s->clip && s->volume() > 0 && (!heard || s->volume() > heard->volume()))
                heard = s;
        }
        return heard ? heard->clip->name() : "silence";
    }

    // ---- a visit of the Game scene, by finger ----
    GameObject* InVisit(const std::string& path) const { return Find("OverlayCanvas/" + path); }
    bool PanelShown(const std::string& panel) const {
        const auto* g = InVisit(panel)->GetComponent<engine::CanvasGroup>();
        return g->alpha == 1 && g->interactable && g->blocksRaycasts;
    }
    game::RewardPanel* Chest() const { return InVisit("RewardPanel")->GetComponent<game::RewardPanel>(); }
    bool Played(const std::string& clip) const {
        const auto& played = h.playedClips();
        return std::find(played.begin(), played.end(), clip) != played.end();
    }
    // Through the room card's door once it shows, with the draws the room's roll takes: the chest
    // roll and what a chest needs (the filter's roll and the pick), or for a battle its music and
    // the creature.
    void EnterRoom(std::initializer_list<int> draws) {
        ASSERT_TRUE(PanelShown("DungeonPanel"));
        ASSERT_TRUE(h.RunUntil([&] { return InVisit("DungeonPanel/Enter")->activeSelf(); }, 4));
        EXPECT_EQ(Music(), "gameMusic") << "the rooms have the visit's theme";
        h.ScriptInts(draws);
        h.Tap(InVisit("DungeonPanel/Enter"));
        EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0);
        EXPECT_FALSE(PanelShown("DungeonPanel"));
    }
    // The chest's first tap opens it with the sound and the reveal of its reward.
    void OpenTheChest(game::E_Equipment reward, const std::string& sound, game::RewardBase* reveal) {
        ASSERT_TRUE(PanelShown("RewardPanel"));
        EXPECT_EQ(Chest()->reward, reward);
        EXPECT_FALSE(Chest()->isRewardFromAd);
        h.Advance(1);
        h.ClearPlayedClips();
        h.Tap(InVisit("RewardPanel/Chest"));
        EXPECT_TRUE(Chest()->chestOpen);
        EXPECT_TRUE(Played(sound)) << sound;
        EXPECT_EQ(Chest()->rewardToShow, reveal);
        h.Advance(2);
    }
    // The second leads on.
    void LeaveTheChest() { h.Tap(InVisit("RewardPanel/Chest")); }
    // Longest chains dragged until the battle is over; the creature must fall.
    void WinTheBattle() {
        game::GameBoardManager* board = game::GameBoardManager::instance;
        ASSERT_NE(board, nullptr);
        auto idle = [&] { return board->gameEnded || (!board->Locked() && !board->AnimRunning()); };
        ASSERT_TRUE(h.RunUntil([&] { return board->TilesOnBoard() == 25 && idle(); }, 5));
        EXPECT_EQ(Music().rfind("battleMusic", 0), 0u) << Music();
        for (int chains = 0; !board->gameEnded; ++chains) {
            ASSERT_LT(chains, 24) << "the board should have run out long before";
            const std::vector<game::BoardTile*> chain = testsupport::LongestChain(*board);
            ASSERT_FALSE(chain.empty());
            h.PressOn(chain.front()->gameObject());
            for (std::size_t i = 1; i < chain.size(); ++i) h.DragOnto(chain[i]->gameObject(), 2);
            h.Release();
            ASSERT_TRUE(h.RunUntil(idle, 5));
        }
        ASSERT_TRUE(h.RunUntil([&] { return PanelShown("WinLooseHandler"); }, 3));
        ASSERT_TRUE(board->enemy->IsDead())
            << "the creature outlasted the finger with " << board->enemy->health->curHealth << " health left";
    }
    // From the result screen on to the next room, through the level-up when the level rose.
    void ContinueToTheNextRoom(int& levelUps) {
        h.Advance(0.5f);
        h.Tap(InVisit("WinLooseHandler/Continue"));
        EXPECT_FALSE(PanelShown("WinLooseHandler"));
        if (InVisit("LevelUpPanel")->GetComponent<engine::CanvasGroup>()->alpha > 0) {
            ++levelUps;
            EXPECT_FALSE(PanelShown("DungeonPanel")) << "the room waits for the celebration";
        }
        ASSERT_TRUE(h.RunUntil([&] { return PanelShown("DungeonPanel"); }, 8));
    }

    // The visit of the first location from its title card to the chest with the map, as a
    // player makes it. The scripted draws of each room say whether a chest waits and what it
    // holds, and for a battle always choose the newest creature in reach, so the boss comes after
    // two wins over each of the other nine.
    void VisitTheFirstLocationToItsMap() {
        game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
        const game::LocationData& ravenless = pp.locationData[0];
        // A fresh profile's twig and leaf lose to the second creature; the fixture hands the
        // player the blade and shield of some earlier visits.
        pp.weaponLevel = pp.shieldLevel = 40;
        h.Frame();
        ASSERT_TRUE(PanelShown("LocationPanel"));
        ASSERT_TRUE(h.RunUntil([&] { return InVisit("LocationPanel/SetOff")->activeSelf(); }, 3));
        h.Tap(InVisit("LocationPanel/SetOff"));

        // The first room holds a chest: the pick takes the weapon of the three left once the
        // potion in stock withdraws one of the two potions. The blade stays within its item.
        const int weapon = pp.weaponLevel;
        EnterRoom({70, 99, 0});
        EXPECT_EQ(pp.weaponLevel, weapon + 1) << "applied as it is drawn";
        OpenTheChest(game::E_Equipment::Sword, "weaponUpgrade", Chest()->itemUpgradeReward);
        if (HasFatalFailure()) return;
        LeaveTheChest();
        EXPECT_EQ(pp.weaponLevel, weapon + 1);

        int battles = 0, levelUps = 0;
        while (ravenless.enemyDefeated[9] == 0) {
            ASSERT_LT(battles, 19) << "the boss should be in reach after eighteen wins";
            // The newest creature in reach: one further for every creature beaten twice.
            const int reach =
                static_cast<int>(std::count_if(ravenless.enemyDefeated.begin(), ravenless.enemyDefeated.end(),
                                               [](int n) { return n >= 2; }));
            SCOPED_TRACE("battle " + std::to_string(battles + 1) + ", creature " + std::to_string(reach + 1));
            EnterRoom({0, 0, 0});
            ++battles;
            EXPECT_EQ(game::GameUIManager::Instance->gameData->enemy->creatureImageID,
                      std::to_string(reach + 1));
            WinTheBattle();
            if (HasFatalFailure()) return;
            ContinueToTheNextRoom(levelUps);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(battles, 19);
        EXPECT_GE(levelUps, 1);
        for (int k = 0; k < 9; ++k) EXPECT_EQ(ravenless.enemyDefeated[static_cast<std::size_t>(k)], 2) << k;
        EXPECT_EQ(ravenless.enemyDefeated[9], 1);
        EXPECT_EQ(ravenless.maxEnemyDefeatedIndex, 10);
        EXPECT_TRUE(pp.locationData[1].locationUnlocked) << "the boss's first fall opens the next location";

        // The next room's chest holds the map, whatever its roll; its second tap leads out to the
        // menu, to the menu's theme.
        EnterRoom({5});
        OpenTheChest(game::E_Equipment::Location, "rewardMap", Chest()->mapReward);
        if (HasFatalFailure()) return;
        EXPECT_EQ(InVisit("RewardPanel/Map/Picture/Name")->GetComponent<engine::Text>()->text,
                  "New Location");
        LeaveTheChest();
        EXPECT_TRUE(Played("themeMusic"));
        EXPECT_EQ(pp.numOfRewards, 2);
        game::PlayerData saved;
        ASSERT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), saved).ok());
        EXPECT_EQ(saved.numOfRewards, 2);
        EXPECT_EQ(saved.enemiesSlain, 19);
        EXPECT_EQ(saved.locaitonData[0].enemyDefeated, ravenless.enemyDefeated);
        EXPECT_EQ(saved.locaitonData[0].maxEnemyDefeatedIndex, 10);
        EXPECT_TRUE(saved.locaitonData[1].locationUnlocked);
    }
};

TEST_F(MenuScene, TheLongLivedServicesStartWithTheMenuAndItsThemePlays) {
    EXPECT_EQ(game::PlayerPreferences::pp, nullptr) << "the loader needs none of them";
    ToTheMenu();
    ASSERT_NE(game::PlayerPreferences::pp, nullptr);
    ASSERT_NE(game::AudioHandler::instance, nullptr);
    ASSERT_NE(game::AchievementHandler::ah, nullptr);
    ASSERT_NE(game::AdHandler::ah, nullptr);
    EXPECT_EQ(game::AchievementHandler::ah->client, &gameServices);
    EXPECT_EQ(game::AdHandler::ah->rewardBasedVideo, &adverts);
    EXPECT_EQ(gameServices.signIns, 1);
    const auto& played = h.playedClips();
    EXPECT_NE(std::find(played.begin(), played.end(), "themeMusic"), played.end());
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_EQ(Find("Canvas/MainMenu/Level")->GetComponent<engine::Text>()->text, "1");
    EXPECT_EQ(active()->Find("Canvas/MainMenu/DeveloperButton"), nullptr)
        << "a plain start has no developer panel";
    EXPECT_EQ(active()->Find("Canvas/DeveloperPanel"), nullptr);
}

// A first start, with the player signed in already: the profile is new, its two hidden locations
// are open, and nothing is earned or reported before any play.
TEST_F(MenuScene, AFirstStartSignedInEarnsAndReportsNothing) {
    gameServices.signedIn = true;
    ToTheMenu();
    const game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    EXPECT_TRUE(pp.locationData[8].locationUnlocked && pp.locationData[9].locationUnlocked);
    for (int i = 0; i < game::AchievementHandler::kCount; ++i)
        EXPECT_FALSE(pp.achievements[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(gameServices.signIns, 0);
    EXPECT_TRUE(gameServices.reports.empty());
}

// A location not yet found cannot be opened in the gallery; its button says so and the page
// stays as it was. The notice lies above every view.
TEST_F(MenuScene, TheGallerysClosedLocationsSayHowTheyAreFound) {
    ToTheMenu();
    h.Tap(Find("Canvas/MainMenu/GalleryButton"));
    ASSERT_TRUE(h.RunUntil([&] { return Shown("Gallery"); }, 2));
    EXPECT_FALSE(Notice()->isShown());
    GameObject* canvas = Find("Canvas");
    EXPECT_EQ(canvas->child(canvas->childCount() - 1), Notice()->gameObject());
    h.Tap(Find("Canvas/Gallery/Location2"));
    h.Advance(0.3f);
    EXPECT_TRUE(Notice()->isShown());
    EXPECT_EQ(Notice()->line(), "Not yet discovered: beat the boss of Unkept Keep");
    EXPECT_TRUE(Find("Canvas/Gallery/Page/Rim/Fill/LorePage")->activeInHierarchy());
    h.Tap(Find("Canvas/Gallery/Location0"));  // an open one opens, the line notwithstanding
    EXPECT_TRUE(Find("Canvas/Gallery/Page/Rim/Fill/LocationPage")->activeInHierarchy());
    h.Advance(3.5f);
    EXPECT_FALSE(Notice()->isShown());
}

// A first start played by finger: the main menu, the prologue read a little and skipped, the map,
// the first location's story, then the whole visit (title card, rooms, a chest, nineteen battles
// won by dragging chains, level-ups, the boss, the chest with the map); back on the map the next
// location's marker pops in and takes a tap.
TEST_F(MenuScene, AFirstStartByFingerToTheNextLocationsMarker) {
    h.UsePointer(testsupport::PointerKind::Touch);
    ToTheMenu();
    h.Tap(Find("Canvas/MainMenu/PlayButton"));
    game::StoryPanel* story = Story();
    EXPECT_TRUE(story->isOpen());
    EXPECT_EQ(stories->RunningBlock(), "Prologue");
    h.Advance(0.5f);
    EXPECT_TRUE(Shown("Story"));
    EXPECT_FALSE(story->pageComplete());
    h.Tap(Find("Canvas/Story/Page"));  // the page's text at once
    EXPECT_TRUE(story->pageComplete());
    h.Tap(Find("Canvas/Story/Page"));  // the next page
    EXPECT_EQ(stories->pageIndex(), 1);
    h.Tap(Find("Canvas/Story/SkipButton"));
    EXPECT_FALSE(stories->IsRunning());
    EXPECT_FALSE(Shown("Story"));
    h.Advance(0.4f);
    EXPECT_TRUE(Shown("Map"));
    EXPECT_FALSE(Shown("MainMenu"));

    // Ravenless Town pops in; the two further locations too; the rest stay off the map.
    ASSERT_TRUE(h.RunUntil([&] { return Marker(0)->locationTR->localScale.x == 1; }, 2.5f));
    EXPECT_FALSE(Marker(1)->gameObject()->activeSelf());
    EXPECT_TRUE(Marker(0)->button->interactable);
    h.Tap(Marker(0)->gameObject());
    EXPECT_EQ(stories->RunningBlock(), "Ravenless");
    EXPECT_EQ(Story()->fullText().rfind("Ravenless Town", 0), 0u);
    h.Advance(1);
    h.Tap(Find("Canvas/Story/SkipButton"));
    ASSERT_TRUE(h.RunUntil([] { return active()->name() == scenes::kGameScene; }, 1));
    game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    ASSERT_TRUE(pp.curLocation.has_value());
    EXPECT_EQ(pp.curLocation->locationInfo->locationID, 1);
    EXPECT_TRUE(pp.prologShown);
    EXPECT_TRUE(pp.locationData[0].storyPlayed);

    VisitTheFirstLocationToItsMap();
    if (HasFatalFailure()) return;

    // Back on the map, the next location pops in and takes a tap.
    ASSERT_TRUE(h.RunUntil([] { return active()->name() == scenes::kMenuScene; }, 1));
    h.Frame();
    EXPECT_TRUE(Shown("Map")) << "back from a visit the menu opens on the map";
    EXPECT_FALSE(Shown("MainMenu"));
    EXPECT_TRUE(pp.locationData[1].locationUnlocked);
    EXPECT_FLOAT_EQ(Marker(1)->locationTR->localScale.x, 0);
    ASSERT_TRUE(h.RunUntil([&] { return Marker(1)->locationTR->localScale.x == 1; }, 2.5f));
    EXPECT_TRUE(Marker(1)->button->interactable);
    EXPECT_EQ(Music(), "themeMusic");
    // The first location is still on the map but cannot be entered until the realm is known.
    EXPECT_TRUE(Marker(0)->gameObject()->activeSelf());
    EXPECT_FALSE(Marker(0)->button->interactable);
    EXPECT_TRUE(Marker(0)->lockBadge->activeSelf());
    // A tap on it says why, just above it, and starts nothing.
    h.Tap(Marker(0)->gameObject());
    h.Advance(0.3f);
    EXPECT_TRUE(Notice()->isShown());
    EXPECT_EQ(Notice()->line(), "Beat the boss of Misplaced Beacon to return here");
    EXPECT_GT(Notice()->gameObject()->rectTransform()->canvasRect().y,
              Marker(0)->locationTR->canvasRect().y + Marker(0)->locationTR->canvasRect().h);
    EXPECT_FALSE(stories->IsRunning());
    h.Tap(Marker(1)->gameObject());
    EXPECT_EQ(stories->RunningBlock(), "unkept");
}

// The first fall of the eighth location's master: its map leads out, the menu tells the story of
// the lands beyond once, and afterwards every open location on the map can be entered.
TEST_F(MenuScene, TheEighthLocationsFirstMapTellsTheExpansionThenOpensTheWholeMap) {
    h.UsePointer(testsupport::PointerKind::Touch);
    ToTheMenu();
    game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    pp.prologShown = true;
    pp.weaponLevel = pp.shieldLevel = 130;
    for (int i = 0; i < 8; ++i) {
        pp.locationData[static_cast<std::size_t>(i)].locationUnlocked = true;
        pp.locationData[static_cast<std::size_t>(i)].storyPlayed = true;
    }
    game::LocationData& beacon = pp.locationData[7];
    beacon.enemyDefeated = {2, 2, 2, 2, 2, 2, 2, 2, 2, 0};
    beacon.maxEnemyDefeatedIndex = 9;
    h.Tap(Find("Canvas/MainMenu/PlayButton"));
    ASSERT_TRUE(h.RunUntil([&] { return Marker(7)->locationTR->localScale.x == 1; }, 2.5f));
    ASSERT_TRUE(Marker(7)->button->interactable);
    EXPECT_FALSE(Marker(0)->button->interactable);
    h.Tap(Marker(7)->gameObject());
    ASSERT_TRUE(h.RunUntil([] { return active()->name() == scenes::kGameScene; }, 1));
    h.Frame();
    ASSERT_TRUE(h.RunUntil([&] { return InVisit("LocationPanel/SetOff")->activeSelf(); }, 3));
    h.Tap(InVisit("LocationPanel/SetOff"));

    // The master, worn down to its last breath, falls to the first chain.
    EnterRoom({0, 0, 0});
    const game::GameData& visit = *game::GameUIManager::Instance->gameData;
    ASSERT_EQ(visit.enemy->creatureImageID, std::to_string(visit.location.locationInfo->possibleMonsters[9]));
    game::GameBoardManager* board = game::GameBoardManager::instance;
    ASSERT_TRUE(h.RunUntil([&] { return board->TilesOnBoard() == 25 && !board->Locked(); }, 5));
    board->enemy->health->curHealth = 1;
    WinTheBattle();
    if (HasFatalFailure()) return;
    EXPECT_EQ(beacon.enemyDefeated[9], 1);
    int levelUps = 0;
    ContinueToTheNextRoom(levelUps);
    if (HasFatalFailure()) return;
    EnterRoom({5});
    EXPECT_TRUE(pp.shouldShowExpansionAnim);
    OpenTheChest(game::E_Equipment::Location, "rewardMap", Chest()->mapReward);
    if (HasFatalFailure()) return;
    LeaveTheChest();

    ASSERT_TRUE(h.RunUntil([] { return active()->name() == scenes::kMenuScene; }, 1));
    h.Frame();
    EXPECT_EQ(stories->RunningBlock(), "expansion");
    EXPECT_FALSE(pp.shouldShowExpansionAnim) << "told once";
    EXPECT_TRUE(Shown("Story"));
    h.Tap(Find("Canvas/Story/SkipButton"));
    ASSERT_TRUE(h.RunUntil([&] { return Shown("Map"); }, 1));
    ASSERT_TRUE(h.RunUntil([&] { return Marker(0)->locationTR->localScale.x == 1; }, 2.5f));
    for (int i : {0, 3, 7, 8, 9}) {
        EXPECT_TRUE(Marker(i)->button->interactable) << i;
        EXPECT_FALSE(Marker(i)->lockBadge->activeSelf()) << i;
    }
    // The next entry of the menu goes straight to the map.
    h.LoadScene(scenes::kMenuScene);
    h.Frame();
    EXPECT_FALSE(stories->IsRunning());
    EXPECT_TRUE(Shown("Map"));
}

// Out of a visit by the room card's door: the menu comes back on its map, to its own theme.
TEST_F(MenuScene, LeavingAVisitByTheDoorBringsTheMenuAndItsThemeBack) {
    ToTheMenu();
    game::PlayerPreferences::pp->prologShown = true;
    game::PlayerPreferences::pp->locationData[0].storyPlayed = true;
    h.Tap(Find("Canvas/MainMenu/PlayButton"));
    ASSERT_TRUE(h.RunUntil([&] { return Marker(0)->locationTR->localScale.x == 1; }, 2.5f));
    h.Tap(Marker(0)->gameObject());
    ASSERT_TRUE(h.RunUntil([] { return active()->name() == scenes::kGameScene; }, 1));
    h.Advance(2);
    EXPECT_EQ(Music(), "gameMusic");
    h.Tap(InVisit("LocationPanel/SetOff"));
    h.Advance(1);
    h.Tap(InVisit("DungeonPanel/Leave"));
    h.Tap(InVisit("DungeonPanel/LeavePrompt/Frame/Rim/Fill/Yes"));
    ASSERT_TRUE(h.RunUntil([] { return active()->name() == scenes::kMenuScene; }, 3));
    h.Advance(1.5f);
    EXPECT_TRUE(Shown("Map"));
    EXPECT_EQ(Music(), "themeMusic");
}

TEST_F(MenuScene, EverySideViewOpensAndClosesByFinger) {
    ToTheMenu();
    struct Side {
        const char* button;
        const char* view;
    };
    for (const Side s : {Side{"QuestsButton", "Quests"}, Side{"GalleryButton", "Gallery"},
                         Side{"SettingsButton", "Settings"}, Side{"RulesButton", "Rules"}}) {
        SCOPED_TRACE(s.view);
        h.Tap(Find(std::string("Canvas/MainMenu/") + s.button));
        h.Advance(0.6f);
        EXPECT_TRUE(Shown(s.view));
        EXPECT_FALSE(Shown("MainMenu"));
        h.Tap(Find(std::string("Canvas/") + s.view + "/Back"));
        h.Advance(0.6f);
        EXPECT_FALSE(Shown(s.view));
        EXPECT_TRUE(Shown("MainMenu"));
    }
    // And the map, there and back.
    game::PlayerPreferences::pp->prologShown = true;
    h.Tap(Find("Canvas/MainMenu/PlayButton"));
    h.Advance(0.6f);
    EXPECT_TRUE(Shown("Map"));
    h.Tap(Find("Canvas/Map/BackButton"));
    h.Advance(0.6f);
    EXPECT_TRUE(Shown("MainMenu"));
}

TEST_F(MenuScene, LeaveSavesAndQuits) {
    ToTheMenu();
    game::PlayerPreferences::pp->level = 3;
    h.Tap(Find("Canvas/MainMenu/ExitButton"));
    EXPECT_TRUE(engine::Application::quitRequested());
    game::PlayerData saved;
    ASSERT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), saved).ok());
    EXPECT_EQ(saved.level, 3);
}

// The settings' tile-symbols switch, flipped from either state on the way to a battle: the
// battle's board draws the normal colours as the switch was left.
class SymbolsSwitch : public MenuScene, public ::testing::WithParamInterface<bool> {};

TEST_P(SymbolsSwitch, TheNextBattleDrawsTheTilesAsTheSwitchWasLeft) {
    const bool startsOn = GetParam();
    if (!startsOn) {
        WriteIntoData(game::LocalOptions::kFileName, "{\"tileSymbols\": false}");
        game::LocalOptions::Reset();
    }
    ToTheMenu();
    game::PlayerPreferences::pp->prologShown = true;
    game::PlayerPreferences::pp->locationData[0].storyPlayed = true;
    h.Tap(Find("Canvas/MainMenu/SettingsButton"));
    h.Advance(0.6f);
    ASSERT_TRUE(Shown("Settings"));
    h.Tap(Find("Canvas/Settings/Symbols"));
    EXPECT_EQ(game::LocalOptions::Get().tileSymbols(), !startsOn);
    h.Tap(Find("Canvas/Settings/Back"));
    h.Advance(0.6f);

    h.Tap(Find("Canvas/MainMenu/PlayButton"));
    ASSERT_TRUE(h.RunUntil([&] { return Marker(0)->locationTR->localScale.x == 1; }, 2.5f));
    h.Tap(Marker(0)->gameObject());
    ASSERT_TRUE(h.RunUntil([] { return active()->name() == scenes::kGameScene; }, 1));
    h.Advance(2);
    h.Tap(InVisit("LocationPanel/SetOff"));
    h.Advance(1);
    EnterRoom({0, 0, 0});
    game::GameBoardManager* board = game::GameBoardManager::instance;
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return board->TilesOnBoard() == 25 && !board->AnimRunning(); }, 5));

    int normal = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const game::BoardTile* tile = board->TileAt(x, y);
            ASSERT_NE(tile, nullptr);
            const engine::Color c = tile->Color();
            if (c == engine::Color::White() || c == engine::Color::Black()) continue;
            ++normal;
            EXPECT_EQ(tile->sr->sprite, startsOn ? tile->defaultTile : tile->symbols.For(c)) << x << "," << y;
        }
    EXPECT_GT(normal, 0);
}

INSTANTIATE_TEST_SUITE_P(FromEitherState, SymbolsSwitch, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "On" : "Off"; });

// ---- the two notices ----

TEST_F(MenuScene, ADamagedSaveIsToldOnTheMainMenuUntilDismissed) {
    WriteIntoData("bc.dat", "not a profile at all");
    ToTheMenu();
    ASSERT_TRUE(Shown("LoadWarning"));
    const std::string text =
        Find("Canvas/LoadWarning/Frame/Rim/Fill/Message")->GetComponent<engine::Text>()->text;
    EXPECT_NE(text.find("bc.dat.damaged"), std::string::npos) << text;
    // Nothing under the notice can be pressed while it is up.
    h.Tap(Find("Canvas/MainMenu/QuestsButton"));
    h.Advance(0.6f);
    EXPECT_FALSE(Shown("Quests"));
    h.Tap(Find("Canvas/LoadWarning/Frame/Rim/Fill/OkButton"));
    EXPECT_FALSE(Shown("LoadWarning"));
    h.Tap(Find("Canvas/MainMenu/QuestsButton"));
    h.Advance(0.6f);
    EXPECT_TRUE(Shown("Quests"));
    // Once closed it stays closed for the run.
    h.LoadScene(scenes::kMenuScene);
    h.Frame();
    EXPECT_FALSE(Shown("LoadWarning"));
}

TEST_F(MenuScene, ASaveThatCannotBeReadIsToldAndLeftAlone) {
    fs::create_directory(fs::path(h.dataPath()) / "bc.dat");
    ToTheMenu();
    ASSERT_TRUE(Shown("LoadWarning"));
    const std::string text =
        Find("Canvas/LoadWarning/Frame/Rim/Fill/Message")->GetComponent<engine::Text>()->text;
    EXPECT_NE(text.find(game::PlayerPreferences::SavePath()), std::string::npos) << text;
    EXPECT_NE(text.find("will not be saved over"), std::string::npos) << text;
    h.Tap(Find("Canvas/LoadWarning/Frame/Rim/Fill/OkButton"));
    EXPECT_FALSE(Shown("LoadWarning"));
    game::PlayerPreferences::pp->SaveData();
    EXPECT_TRUE(fs::is_directory(game::PlayerPreferences::SavePath()));
}

// Every file beside the profile that could not be read is told of in the same notice.
TEST_F(MenuScene, DamagedOptionsAndAnUnreadableAchievementsListAreToldWithTheProfile) {
    WriteIntoData("bc.dat", "not a profile at all");
    WriteIntoData(game::LocalOptions::kFileName, "{\"tileSymbols\": fa");
    game::LocalOptions::Reset();
    gameServices.readProblem = "Your achievements could not be read (no permission).";
    ToTheMenu();
    ASSERT_TRUE(Shown("LoadWarning"));
    const std::string text =
        Find("Canvas/LoadWarning/Frame/Rim/Fill/Message")->GetComponent<engine::Text>()->text;
    for (const char* part : {"bc.dat.damaged", "options.json.damaged", "Your achievements could not be read"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    EXPECT_TRUE(fs::exists(fs::path(h.dataPath()) / "options.json.damaged"));
    h.Tap(Find("Canvas/LoadWarning/Frame/Rim/Fill/OkButton"));
    EXPECT_FALSE(Shown("LoadWarning"));
    h.LoadScene(scenes::kMenuScene);
    h.Frame();
    EXPECT_FALSE(Shown("LoadWarning")) << "closed once for every file";
}

TEST_F(MenuScene, OnlyTheOptionsDamagedIsToldToo) {
    WriteIntoData(game::LocalOptions::kFileName, "[1]");
    game::LocalOptions::Reset();
    ToTheMenu();
    ASSERT_TRUE(Shown("LoadWarning"));
    const std::string text =
        Find("Canvas/LoadWarning/Frame/Rim/Fill/Message")->GetComponent<engine::Text>()->text;
    EXPECT_NE(text.find("options.json.damaged"), std::string::npos) << text;
    EXPECT_EQ(text.find("bc.dat"), std::string::npos) << text;
}

// A failed save is told over whatever scene is up, with the reason; it goes when a save holds.
TEST_F(MenuScene, AFailedSaveIsToldInTheMenuAndInTheVisitUntilClosed) {
    ToTheMenu();
    auto shown = [&] {
        const auto* g = Find("SaveNoticeCanvas/SaveNotice")->GetComponent<engine::CanvasGroup>();
        return g->alpha == 1 && g->blocksRaycasts;
    };
    auto text = [&] {
        return Find("SaveNoticeCanvas/SaveNotice/Frame/Rim/Fill/Message")->GetComponent<engine::Text>()->text;
    };
    EXPECT_FALSE(shown());
    const std::string home = h.dataPath();
    engine::Application::SetPersistentDataPath(home + "/gone");
    EXPECT_FALSE(game::PlayerPreferences::pp->SaveData());
    h.Frame();
    ASSERT_TRUE(shown());
    EXPECT_EQ(text().rfind("Your progress could not be saved: ", 0), 0u) << text();
    EXPECT_NE(text().find(home + "/gone/bc.dat"), std::string::npos) << text();
    // Nothing under it can be pressed while it is up.
    h.Tap(Find("Canvas/MainMenu/QuestsButton"));
    h.Advance(0.6f);
    EXPECT_FALSE(Shown("Quests"));
    h.Tap(Find("SaveNoticeCanvas/SaveNotice/Frame/Rim/Fill/OkButton"));
    EXPECT_FALSE(shown());
    // The same failure again is not told again; in the visit a new one is.
    EXPECT_FALSE(game::PlayerPreferences::pp->SaveData());
    h.Frame();
    EXPECT_FALSE(shown());
    h.LoadScene(scenes::kGameScene);
    h.Frame();
    EXPECT_FALSE(shown());
    game::FileNotices::SaveFailed("options", "the disk is full");
    h.Frame();
    ASSERT_TRUE(shown());
    EXPECT_EQ(text(), "Your progress could not be saved: the disk is full");
    game::FileNotices::Saved("options");
    h.Frame();
    EXPECT_TRUE(shown()) << "the profile's failure still stands";
    engine::Application::SetPersistentDataPath(home);
    game::FileNotices::Reset();
    h.Frame();
    EXPECT_FALSE(shown());
}

TEST_F(MenuScene, AReadableSaveShowsNoNotice) {
    ToTheMenu();
    EXPECT_FALSE(Shown("LoadWarning"));
    EXPECT_FALSE(View("LoadWarning")->blocksRaycasts);
}

// ---- the developer panel ----

class DeveloperStart : public MenuScene {
  protected:
    DeveloperStart() : MenuScene(true) {}
};

TEST_F(DeveloperStart, OffersThePanelWhoseButtonsSetTheProgress) {
    ToTheMenu();
    ASSERT_FALSE(Shown("DeveloperPanel"));
    h.Tap(Find("Canvas/MainMenu/DeveloperButton"));
    ASSERT_TRUE(Shown("DeveloperPanel"));
    const std::string fill = "Canvas/DeveloperPanel/Frame/Rim/Fill/";
    game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    // The unlock quests are checked by the panel's buttons, each time they open locations.
    auto unlockQuests = [&] {
        return std::vector<bool>{pp.achievements[1], pp.achievements[2], pp.achievements[3]};
    };
    EXPECT_EQ(unlockQuests(), (std::vector<bool>{false, false, false}));
    h.Tap(Find(fill + "Unlock4"));
    EXPECT_EQ(Find(fill + "LocationText")->GetComponent<engine::Text>()->text,
              "Location 4 and lower is unlocked");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pp.locationData[static_cast<std::size_t>(i)].locationUnlocked) << i;
    EXPECT_FALSE(pp.locationData[4].locationUnlocked);
    EXPECT_EQ(unlockQuests(), (std::vector<bool>{false, false, false}))
        << "the ninth is closed with the rest";
    h.Tap(Find(fill + "Unlock9"));
    EXPECT_EQ(unlockQuests(), (std::vector<bool>{false, true, false})) << "the two hidden ones are open";
    h.Tap(Find(fill + "Unlock10"));
    EXPECT_EQ(Find(fill + "LocationText")->GetComponent<engine::Text>()->text, "Location 10 is locked");
    const std::size_t reportsBefore = gameServices.reports.size();
    h.Tap(Find(fill + "UnlockAll"));
    for (const game::LocationData& d : pp.locationData) EXPECT_TRUE(d.locationUnlocked);
    EXPECT_EQ(unlockQuests(), (std::vector<bool>{true, true, true}));
    std::vector<std::string> reported;
    for (std::size_t i = reportsBefore; i < gameServices.reports.size(); ++i)
        reported.push_back(gameServices.reports[i].first);
    EXPECT_EQ(reported, (std::vector<std::string>{game::AchievementHandler::Identifier(1),
                                                  game::AchievementHandler::Identifier(2),
                                                  game::AchievementHandler::Identifier(3)}));
    h.Tap(Find(fill + "CloseButton"));
    EXPECT_FALSE(Shown("DeveloperPanel"));
    EXPECT_TRUE(Shown("MainMenu"));
}

}  // namespace
