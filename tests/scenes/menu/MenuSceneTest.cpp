#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "clients/adverts/LocalRewardedAdClient.h"
#include "clients/story/LocalStoryRunner.h"
#include "clients/story/StoryScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ArtCatalog.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementHandler.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/SaveFile.h"
#include "game/game_scene/GameUIManager.h"
#include "game/menu_scene/MapLocationUnlocked.h"
#include "game/menu_scene/MenuHandler.h"
#include "game/menu_scene/StoryPanel.h"
#include "game/services/AdHandler.h"
#include "game/services/AudioHandler.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"
#include "support/clients/FakeGameServicesClient.h"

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
    game::MapLocationUnlocked* Marker(int index) const {
        return Find("Canvas/Map/Land/Location" + std::to_string(index + 1))
            ->GetComponent<game::MapLocationUnlocked>();
    }
    void WriteIntoData(const std::string& name, const std::string& bytes) const {
        std::ofstream(fs::path(h.dataPath()) / name, std::ios::binary) << bytes;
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

// A first start played by finger: the main menu, the prologue read a little and skipped, the map,
// the first location's story, the visit; a map brought back opens the next location, whose
// marker pops in on the map.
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

    // The visit's end, as a chest with the map brings it: the boss's win opened the next location.
    h.Frame();
    ASSERT_NE(game::GameUIManager::Instance, nullptr);
    pp.locationData[1].locationUnlocked = true;
    game::GameUIManager::Instance->YouWonDungeon();
    ASSERT_TRUE(h.RunUntil([] { return active()->name() == scenes::kMenuScene; }, 1));
    h.Frame();
    EXPECT_TRUE(Shown("Map")) << "back from a visit the menu opens on the map";
    EXPECT_FALSE(Shown("MainMenu"));
    EXPECT_FLOAT_EQ(Marker(1)->locationTR->localScale.x, 0);
    ASSERT_TRUE(h.RunUntil([&] { return Marker(1)->locationTR->localScale.x == 1; }, 2.5f));
    EXPECT_TRUE(Marker(1)->button->interactable);
    // The first location is still on the map but cannot be entered until the realm is known.
    EXPECT_TRUE(Marker(0)->gameObject()->activeSelf());
    EXPECT_FALSE(Marker(0)->button->interactable);
    EXPECT_TRUE(Marker(0)->lockBadge->activeSelf());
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
    h.Tap(Find(fill + "Unlock4"));
    EXPECT_EQ(Find(fill + "LocationText")->GetComponent<engine::Text>()->text,
              "Location 4 and lower is unlocked");
    game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pp.locationData[static_cast<std::size_t>(i)].locationUnlocked) << i;
    EXPECT_FALSE(pp.locationData[4].locationUnlocked);
    h.Tap(Find(fill + "Unlock10"));
    EXPECT_EQ(Find(fill + "LocationText")->GetComponent<engine::Text>()->text, "Location 10 is locked");
    h.Tap(Find(fill + "UnlockAll"));
    for (const game::LocationData& d : pp.locationData) EXPECT_TRUE(d.locationUnlocked);
    h.Tap(Find(fill + "CloseButton"));
    EXPECT_FALSE(Shown("DeveloperPanel"));
    EXPECT_TRUE(Shown("MainMenu"));
}

}  // namespace
