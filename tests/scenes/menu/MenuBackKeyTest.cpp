// The Back key through the whole Menu scene, as the player presses it: on the main menu, the
// side views, the developer panel, the stories and the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "clients/adverts/LocalRewardedAdClient.h"
#include "clients/game_services/LocalGameServicesClient.h"
#include "clients/story/LocalStoryRunner.h"
#include "clients/story/StoryScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ArtCatalog.h"
#include "engine/runtime/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/SaveFile.h"
#include "game/menu_scene/MapLocationUnlocked.h"
#include "game/menu_scene/MenuHandler.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"
#include "support/TempDir.h"
#include "support/clients/FakeGameServicesClient.h"

namespace {

using engine::GameObject;

// Looked up afresh on each call, because the tests cross from the loader to the menu and on to the
// game, and a kept pointer would name a scene that has been left.
engine::Scene* active() {
    return engine::SceneManager::activeScene();
}

// Loads the art catalogue before the story script, which is read with the two calls a story may
// make back into the menu: on to the map or on to the game.
std::unique_ptr<clients::LocalStoryRunner> ShippedStory() {
    engine::ArtCatalog::Load(MURKDELVE_SOURCE_DIR "/content/art");
    return std::make_unique<clients::LocalStoryRunner>(clients::StoryScript::Load(
        MURKDELVE_SOURCE_DIR "/content/stories.json",
        {game::MenuHandler::kStoryToMapCall, game::MenuHandler::kStoryToGameCall}));
}

// Runs the game from its loader with the clients handed in by the test. Members are built in
// declaration order: clients, stories and flags first, then the registration that takes their
// addresses, then the harness. The harness is also destroyed first, while the clients that the
// scenes point to still exist.
class MenuBack : public ::testing::Test {
  protected:
    // `localList`: the game services of this machine, whose achievements list opens over the game.
    explicit MenuBack(bool developer = false, bool localList = false)
        : developer_(developer), localList_(localList) {}

    clients::LocalRewardedAdClient adverts;
    testsupport::FakeGameServicesClient gameServices;
    // Has to precede localServices, whose file path is made from this folder.
    testsupport::TempDir listFolder{"menu-back"};
    clients::LocalGameServicesClient localServices{
        clients::LocalGameServicesClient::DefaultFile(listFolder.string())};
    std::unique_ptr<clients::LocalStoryRunner> stories = ShippedStory();
    bool developer_;
    bool localList_;
    // Exists for its constructor, which registers the scenes at this point of the fixture's
    // construction. The cast in its initialiser gives both kinds of game services one common
    // pointer type.
    struct Registered {
        explicit Registered(const scenes::Services& services) { scenes::RegisterScenes(services); }
    } registered_{{&adverts,
                   localList_ ? static_cast<clients::IGameServicesClient*>(&localServices) : &gameServices,
                   stories.get(), developer_}};
    testsupport::Harness h{5};

    // Lets the loader run for up to three seconds until the menu is active, then one frame more.
    // Whatever the game reads at its start must be in place before this call, as the damaged save
    // is below.
    void ToTheMenu() {
        ASSERT_TRUE(h.RunUntil([] { return active()->name() == scenes::kMenuScene; }, 3));
        h.Frame();
        ASSERT_TRUE(Shown("MainMenu"));
    }
    // A missing object is recorded as a failure under its path, and null is returned.
    GameObject* Find(const std::string& path) const {
        GameObject* o = active()->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Asks for full alpha and both input flags, so a view in the middle of a fade does not count
    // as shown. A view that does not exist also gives false, without a failure.
    bool Shown(const std::string& view) const {
        const GameObject* o = active()->Find("Canvas/" + view);
        const engine::CanvasGroup* g = o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
        return g && g->alpha == 1 && g->interactable && g->blocksRaycasts;
    }
    // Indices count from 0 and object names from 1, so index 0 finds Location1.
    game::MapLocationUnlocked* Marker(int index) const {
        return Find("Canvas/Map/Land/Location" + std::to_string(index + 1))
            ->GetComponent<game::MapLocationUnlocked>();
    }
    static game::PlayerPreferences& profile() { return *game::PlayerPreferences::pp; }
};

TEST_F(MenuBack, OnTheMainMenuItAsksBeforeTheGameClosesAndBackAgainStays) {
    ToTheMenu();
    h.Back();
    EXPECT_TRUE(Shown("QuitPrompt"));
    EXPECT_TRUE(Shown("MainMenu")) << "the question stands over the menu";
    EXPECT_FALSE(engine::Application::quitRequested());
    // The question takes every press: the menu's Play below it does not start the prologue.
    h.Tap(Find("Canvas/MainMenu/PlayButton"));
    EXPECT_FALSE(stories->IsRunning());
    EXPECT_TRUE(Shown("QuitPrompt"));

    h.Back();
    EXPECT_FALSE(Shown("QuitPrompt"));
    EXPECT_TRUE(Shown("MainMenu"));
    // Waits half a second so that a quit started by the second press would have time to show.
    h.Advance(0.5f);
    EXPECT_FALSE(engine::Application::quitRequested());

    h.Back();
    h.Tap(Find("Canvas/QuitPrompt/Frame/Rim/Fill/No"));
    EXPECT_FALSE(Shown("QuitPrompt"));
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(MenuBack, YesOnTheQuestionSavesAndQuits) {
    ToTheMenu();
    // Set in memory only, so a 4 read back from the file must have been written by the Yes button.
    profile().level = 4;
    h.Back();
    h.Tap(Find("Canvas/QuitPrompt/Frame/Rim/Fill/Yes"));
    EXPECT_TRUE(engine::Application::quitRequested());
    game::PlayerData saved;
    ASSERT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), saved).ok());
    EXPECT_EQ(saved.level, 4);
}

TEST_F(MenuBack, ClosesEverySideViewAndIgnoresTheKeyWhileAViewFades) {
    ToTheMenu();
    struct Side {
        const char* button;
        const char* view;
    };
    // Each pass ends back on the main menu, where the next one finds its button.
    for (const Side s : {Side{"QuestsButton", "Quests"}, Side{"GalleryButton", "Gallery"},
                         Side{"SettingsButton", "Settings"}, Side{"RulesButton", "Rules"}}) {
        SCOPED_TRACE(s.view);
        h.Tap(Find(std::string("Canvas/MainMenu/") + s.button));
        h.Back();  // the view is still fading in: a second switch would run beside it
        // Long enough for the fade to finish. If the early press had counted, the view would not
        // be fully shown here.
        h.Advance(0.6f);
        ASSERT_TRUE(Shown(s.view));
        EXPECT_FALSE(Shown("MainMenu"));
        h.Back();
        h.Advance(0.6f);
        EXPECT_FALSE(Shown(s.view));
        EXPECT_TRUE(Shown("MainMenu"));
        EXPECT_FALSE(Shown("QuitPrompt")) << "one press is one step";
    }
}

TEST_F(MenuBack, AStoryGoesToTheMapAndTheMapToTheMainMenu) {
    ToTheMenu();
    h.Tap(Find("Canvas/MainMenu/PlayButton"));
    ASSERT_EQ(stories->RunningBlock(), "Prologue");
    // The story view must have faded in before the key is pressed, since a press during a fade is
    // ignored.
    h.Advance(0.5f);
    h.Back();
    EXPECT_FALSE(stories->IsRunning());
    EXPECT_FALSE(Shown("Story"));
    h.Advance(0.4f);
    EXPECT_TRUE(Shown("Map"));
    EXPECT_FALSE(Shown("MainMenu"));
    // Leaving the prologue by Back still counts as having seen it, so the next Play goes to the
    // map.
    EXPECT_TRUE(profile().prologShown);
    // Waits until the first marker has popped in to full scale before the next press.
    ASSERT_TRUE(h.RunUntil([&] { return Marker(0)->locationTR->localScale.x == 1; }, 2.5f));

    h.Back();
    h.Advance(0.6f);
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("Map"));
    EXPECT_FALSE(Shown("QuitPrompt"));
}

TEST_F(MenuBack, ALocationsStoryLeftByBackEndsOnTheMapNotInTheVisit) {
    ToTheMenu();
    // With the prologue marked as shown, Play leads straight to the map and no story comes
    // between.
    profile().prologShown = true;
    h.Tap(Find("Canvas/MainMenu/PlayButton"));
    ASSERT_TRUE(h.RunUntil([&] { return Marker(0)->locationTR->localScale.x == 1; }, 2.5f));
    h.Tap(Marker(0)->gameObject());
    ASSERT_EQ(stories->RunningBlock(), "Ravenless");
    h.Back();  // the map is still fading out
    EXPECT_EQ(stories->RunningBlock(), "Ravenless");
    h.Advance(0.5f);
    h.Back();
    EXPECT_FALSE(stories->IsRunning());
    // The last step allows the scene change one second, so the same wait here would reveal a visit
    // entered by mistake.
    h.Advance(1);
    EXPECT_EQ(active()->name(), scenes::kMenuScene);
    EXPECT_TRUE(Shown("Map"));
    EXPECT_TRUE(profile().locationData[0].storyPlayed) << "the next tap enters the visit";
    ASSERT_TRUE(h.RunUntil([&] { return Marker(0)->locationTR->localScale.x == 1; }, 2.5f));
    // The same tap as before now starts no story, because storyPlayed is set, and goes on to the
    // game scene.
    h.Tap(Marker(0)->gameObject());
    ASSERT_TRUE(h.RunUntil([] { return active()->name() == scenes::kGameScene; }, 1));
}

TEST_F(MenuBack, ClosesTheDamagedSaveNoticeFirst) {
    // Written before the menu starts, because the profile is loaded on the way there. The text
    // cannot be read as a profile, which brings up the notice.
    std::ofstream(std::filesystem::path(h.dataPath()) / "bc.dat", std::ios::binary) << "not a profile at all";
    ToTheMenu();
    ASSERT_TRUE(Shown("LoadWarning"));
    h.Back();
    EXPECT_FALSE(Shown("LoadWarning"));
    // The key dismisses the notice as its button would, and the profile remembers it; only the
    // next press reaches the quit question.
    EXPECT_TRUE(profile().loadWarningDismissed);
    EXPECT_FALSE(Shown("QuitPrompt"));
    h.Back();
    EXPECT_TRUE(Shown("QuitPrompt"));
}

class DeveloperMenuBack : public MenuBack {
  protected:
    // Registers the scenes with the developer flag on, which gives the main menu its
    // DeveloperButton.
    DeveloperMenuBack() : MenuBack(true) {}
};

TEST_F(DeveloperMenuBack, ClosesTheDeveloperPanelAndNothingMore) {
    ToTheMenu();
    h.Tap(Find("Canvas/MainMenu/DeveloperButton"));
    ASSERT_TRUE(Shown("DeveloperPanel"));
    h.Back();
    EXPECT_FALSE(Shown("DeveloperPanel"));
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("QuitPrompt"));
}

}  // namespace

namespace {

class MenuBackWithLocalList : public MenuBack {
  protected:
    // Uses the local game services in place of the fake, because this test needs a real list panel
    // to close.
    MenuBackWithLocalList() : MenuBack(false, true) {}
};

TEST_F(MenuBackWithLocalList, ClosesTheAchievementsListBeforeTheQuestsView) {
    ToTheMenu();
    h.Tap(Find("Canvas/MainMenu/QuestsButton"));
    h.Advance(0.6f);
    h.Tap(Find("Canvas/Quests/Achievements"));
    // The list belongs to the game services client and not to the menu's views, so its state is
    // read from the client.
    ASSERT_NE(localServices.listPanel(), nullptr);
    EXPECT_TRUE(localServices.IsShowingAchievements());
    h.Back();
    EXPECT_EQ(localServices.listPanel(), nullptr);
    EXPECT_FALSE(localServices.IsShowingAchievements());
    // Gives the Quests view time to fade, in case the same press had begun to close it as well.
    h.Advance(0.6f);
    EXPECT_TRUE(Shown("Quests")) << "one step: the list, not the view";
    h.Back();
    h.Advance(0.6f);
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("Quests"));
}

}  // namespace
