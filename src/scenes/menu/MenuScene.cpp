#include "scenes/menu/MenuScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ContentTables.h"
#include "game/core/DBHandler.h"
#include "game/menu_scene/MapHandler.h"
#include "game/menu_scene/MapLocationUnlocked.h"
#include "game/menu_scene/MenuHandler.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/ServiceObjects.h"
#include "scenes/Services.h"
#include "scenes/menu/DeveloperPanelLayout.h"
#include "scenes/menu/MainMenuLayout.h"
#include "scenes/menu/MapLayout.h"
#include "scenes/menu/MenuKit.h"
#include "scenes/menu/NoticeLayout.h"
#include "scenes/menu/StoryPanelLayout.h"

namespace scenes {

namespace {

using engine::GameObject;
namespace pal = palette;

// A side view as the controller needs it: its group and the button that closes it.
struct SideView {
    engine::CanvasGroup* group = nullptr;
    engine::Button* back = nullptr;
};

// A plain panel standing in for a side view: a title and the way back.
SideView BuildPlainSideView(GameObject* canvas, const std::string& name, const std::string& title) {
    SideView v;
    v.group = MakeView(canvas, name, false);
    GameObject* root = v.group->gameObject();
    MakeBackdrop(root, "Backdrop", pal::kNight)->raycastTarget = true;
    MakeText(root, "Title", title, kTop, {0, -160}, {1000, 150}, 120, pal::kBone, engine::FontStyle::Display);
    v.back = MakeMenuButton(root, "BackButton", "Back", {0, 0}, {180, 95}, {280, 100}, pal::kIron, 56);
    return v;
}

// The four side views, in drawing order.
struct SideViews {
    SideView quests, gallery, settings, rules;
};

SideViews BuildSideViews(GameObject* canvas, game::MenuHandler* menu) {
    SideViews s;
    s.quests = BuildPlainSideView(canvas, "Quests", "Quests");
    s.gallery = BuildPlainSideView(canvas, "Gallery", "Creatures");
    s.settings = BuildPlainSideView(canvas, "Settings", "Settings");
    s.rules = BuildPlainSideView(canvas, "Rules", "Rules");
    menu->quests = s.quests.group;
    menu->gallery = s.gallery.group;
    menu->credits = s.settings.group;
    menu->rules = s.rules.group;
    s.quests.back->AddListener([menu] { menu->HideQuests(); });
    s.gallery.back->AddListener([menu] { menu->HideGallery(); });
    s.settings.back->AddListener([menu] { menu->HideSettings(); });
    s.rules.back->AddListener([menu] { menu->HideRules(); });
    return s;
}

void WireMainMenu(const MainMenuView& v, game::MenuHandler* menu) {
    v.play->AddListener([menu] { menu->SwitchFromMenuToMap(); });
    v.quests->AddListener([menu] { menu->ShowQuests(); });
    v.gallery->AddListener([menu] { menu->ShowGallery(); });
    v.rules->AddListener([menu] { menu->ShowRules(); });
    v.settings->AddListener([menu] { menu->ShowSettings(); });
    v.exit->AddListener([menu] { menu->ExitGame(); });
}

void WireMap(const MapView& v, game::MenuHandler* menu) {
    v.back->AddListener([menu] { menu->SwitchFromMapToMenu(); });
    for (game::MapLocationUnlocked* marker : v.markers) {
        const int id = marker->locationID;
        marker->button->AddListener([menu, id] { menu->LocationClicked(id); });
    }
}

void BuildDeveloperTools(GameObject* canvas, const MainMenuView& mainMenu, game::MenuHandler* menu) {
    DeveloperPanel panel = BuildDeveloperPanel(canvas);
    engine::CanvasGroup* group = panel.group;
    mainMenu.developer->AddListener([group] { game::MenuHandler::ShowCGImed(group); });
    panel.close->AddListener([group] { game::MenuHandler::HideCGImed(group); });
    panel.unlockAll->AddListener([menu] { menu->UnlockAllLocations(); });
}

}  // namespace

void BuildMenuScene(engine::Scene& scene, const Services& services) {
    AddServices(scene, services);
    game::DBHandler* db = scene.NewObject("DBHandler", nullptr, false)->AddComponent<game::DBHandler>();
    game::ContentTables::Get().AssignTo(*db);

    GameObject* canvas = MakeCanvas(scene, "Canvas");
    engine::Image* background = MakeImage(canvas, "Background", kCentre, {0, 0}, {1080, 1920},
                                          engine::Color::White(), "UI/MenuBackdrop");
    background->preserveAspect = false;

    auto* menu = scene.NewObject("MenuHandler", nullptr, false)->AddComponent<game::MenuHandler>();
    MainMenuView mainMenu = BuildMainMenu(canvas, services.developer);
    MapView map = BuildMapView(canvas);
    BuildSideViews(canvas, menu);
    if (mainMenu.developer) BuildDeveloperTools(canvas, mainMenu, menu);
    BuildStoryPanel(canvas, services.stories);
    BuildLoadWarningNotice(canvas);

    menu->main = mainMenu.group;
    menu->map = map.group;
    menu->curLevel = mainMenu.level;
    menu->flowchart = services.stories;
    menu->bgImage = background;
    WireMainMenu(mainMenu, menu);
    WireMap(map, menu);
}

}  // namespace scenes
