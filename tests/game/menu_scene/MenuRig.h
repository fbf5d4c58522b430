#pragma once
// A Menu scene of plain parts for the controller's tests: the profile and the audio service as
// the real scene makes them, the six views, the map with its ten markers, a story runner with a
// view that writes down its pages, and the controller. "Menu" is registered at build position 1
// and an empty "Game" at 2, so scene changes can be watched.
#include <memory>
#include <string>
#include <vector>

#include "clients/story/IStoryView.h"
#include "clients/story/LocalStoryRunner.h"
#include "clients/story/StoryScript.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ContentTables.h"
#include "game/core/DBHandler.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/SaveFile.h"
#include "game/menu_scene/GalleryPanel.h"
#include "game/menu_scene/MapHandler.h"
#include "game/menu_scene/MapLocationUnlocked.h"
#include "game/menu_scene/MenuHandler.h"
#include "game/services/AudioHandler.h"
#include "game/services/SoundBook.h"
#include "support/Harness.h"

namespace game::test {

struct PageLog : clients::IStoryView {
    std::vector<std::string> pages;
    int closes = 0;
    void ShowPage(const clients::StoryPage& page, int, int) override { pages.push_back(page.text); }
    void Close() override { ++closes; }
};

// Every block the menu may ask for, one short page each; the locations' blocks lead into their
// visits as the shipped story's do.
inline std::string RigStory(bool withPrologue = true) {
    std::string blocks;
    auto add = [&](const std::string& name, const std::string& end) {
        if (!blocks.empty()) blocks += ",";
        blocks += "\"" + name + "\": {\"pages\": [{\"picture\": \"Story/Gate\", \"text\": \"" + name +
                  "\"}], \"end\": \"" + end + "\"}";
    };
    if (withPrologue) add("Prologue", "SwitchFromStoryToMap");
    add("expansion", "SwitchFromStoryToMap");
    for (int i = 1; i < MenuHandler::kStoryCount; ++i) add(MenuHandler::GetStoryName(i), "LoadGame");
    return "{\"blocks\": {" + blocks + "}}";
}

class MenuRig {
  public:
    // The parts of the menu scene now loaded.
    struct Parts {
        MenuHandler* menu = nullptr;
        engine::CanvasGroup *main = nullptr, *map = nullptr, *credits = nullptr, *gallery = nullptr,
                            *rules = nullptr, *quests = nullptr;
        engine::Image* background = nullptr;
        MapHandler* mapHandler = nullptr;
        std::vector<MapLocationUnlocked*> markers;
        // The gallery's two pages; the lore page is the one shown when the gallery opens.
        GalleryPanel* galleryPanel = nullptr;
        engine::GameObject* lorePage = nullptr;
    };

    explicit MenuRig(bool withPrologue = true) {
        engine::SceneManager::Register("Menu", 1, [this](engine::Scene& s) { Build(s); });
        engine::SceneManager::Register("Game", 2, [](engine::Scene&) {});
        // The harness boots an empty scene and loads the art picks the story's pictures are checked against.
        harness_ = std::make_unique<testsupport::Harness>(3);
        runner_ = std::make_unique<clients::LocalStoryRunner>(clients::StoryScript::FromJsonText(
            RigStory(withPrologue), "rig.json",
            {MenuHandler::kStoryToMapCall, MenuHandler::kStoryToGameCall}));
        runner_->SetView(&view);
    }
    ~MenuRig() {
        harness_.reset();
        engine::SceneManager::ClearRegistry();
    }

    testsupport::Harness& h() { return *harness_; }
    PlayerPreferences& profile() { return *PlayerPreferences::pp; }
    clients::LocalStoryRunner& runner() { return *runner_; }
    Parts& parts() { return parts_; }
    MenuHandler& menu() { return *parts_.menu; }

    // Before the first entry: the profile as the first scene makes it, for a test to set up.
    PlayerPreferences& MakeProfile() {
        if (!PlayerPreferences::pp)
            engine::GameObject::Create("PlayerPreferences")->AddComponent<PlayerPreferences>();
        return profile();
    }
    // Loads the Menu scene and runs its first frame (the controller's Start).
    void Enter() {
        MakeProfile();
        h().LoadScene("Menu");
        h().Frame();
    }
    std::string activeScene() const { return engine::SceneManager::activeScene()->name(); }

    PlayerData Saved() const {
        PlayerData d;
        EXPECT_TRUE(SaveFile::Read(PlayerPreferences::SavePath(), d).ok());
        return d;
    }
    static bool Shown(const engine::CanvasGroup* g) {
        return g->alpha == 1 && g->interactable && g->blocksRaycasts;
    }
    static bool Hidden(const engine::CanvasGroup* g) {
        return g->alpha == 0 && !g->interactable && !g->blocksRaycasts;
    }

    PageLog view;

  private:
    void Build(engine::Scene& scene) {
        parts_ = Parts{};
        scene.NewObject("PlayerPreferences", nullptr, false)->AddComponent<PlayerPreferences>();
        engine::GameObject* audio = scene.NewObject("AudioHandler", nullptr, false);
        for (int i = 0; i < AudioHandler::kSourceCount; ++i) audio->AddComponent<engine::AudioSource>();
        SoundBook::Shared().AssignTo(*audio->AddComponent<AudioHandler>());
        ContentTables::Get().AssignTo(
            *scene.NewObject("DBHandler", nullptr, false)->AddComponent<DBHandler>());

        engine::GameObject* canvas = scene.NewObject("Canvas", nullptr, true);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* bg = engine::GameObject::CreateUI("Background", canvas);
        parts_.background = bg->AddComponent<engine::Image>();
        auto view = [&](const char* name) {
            engine::GameObject* o = engine::GameObject::CreateUI(name, canvas);
            o->rectTransform()->Stretch();
            return o->AddComponent<engine::CanvasGroup>();
        };
        parts_.main = view("Main");
        parts_.map = view("Map");
        parts_.credits = view("Credits");
        parts_.gallery = view("Gallery");
        parts_.rules = view("Rules");
        parts_.quests = view("Quests");
        MenuHandler::HideCGImed(parts_.map);
        for (int i = 0; i < kLocationCount; ++i) {
            engine::GameObject* m =
                engine::GameObject::CreateUI("Location" + std::to_string(i + 1), parts_.map->gameObject());
            m->rectTransform()->Set({0, 0}, {100.f + 90.f * static_cast<float>(i), 200}, {80, 80});
            m->AddComponent<engine::Image>()->raycastTarget = true;
            m->AddComponent<engine::Button>();
            auto* marker = m->AddComponent<MapLocationUnlocked>();
            marker->locationID = i;
            parts_.markers.push_back(marker);
        }
        parts_.mapHandler = parts_.map->gameObject()->AddComponent<MapHandler>();
        parts_.mapHandler->mapLocations = parts_.markers;

        MenuHandler* menu = scene.NewObject("MenuHandler", nullptr, false)->AddComponent<MenuHandler>();
        menu->main = parts_.main;
        menu->map = parts_.map;
        menu->credits = parts_.credits;
        menu->gallery = parts_.gallery;
        menu->rules = parts_.rules;
        menu->quests = parts_.quests;
        menu->curLevel = engine::GameObject::CreateUI("Level", canvas)->AddComponent<engine::Text>();
        menu->flowchart = runner_.get();
        menu->bgImage = parts_.background;
        auto* gallery = engine::GameObject::CreateUI("GalleryPanel", parts_.gallery->gameObject());
        parts_.galleryPanel = gallery->AddComponent<GalleryPanel>();
        parts_.lorePage = engine::GameObject::CreateUI("Lore", gallery);
        parts_.galleryPanel->lorePanel = parts_.lorePage;
        parts_.galleryPanel->locationPanel = engine::GameObject::CreateUI("Location", gallery);
        menu->galleryPanel = parts_.galleryPanel;
        parts_.menu = menu;
    }

    std::unique_ptr<clients::LocalStoryRunner> runner_;
    std::unique_ptr<testsupport::Harness> harness_;
    Parts parts_;
};

}  // namespace game::test
