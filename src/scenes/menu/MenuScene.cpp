/*
 * Assembles the menu scene around one MenuHandler. Services and content tables come first, then
 * the handler, then the views on a single canvas, where a later child lies above an earlier one.
 * Taps are wired as listeners that capture the handler's raw pointer, so the handler must live as
 * long as the buttons do. Its own references to the views are filled in along the way and at the
 * end, before any tap can arrive.
 */
#include "scenes/menu/MenuScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ContentTables.h"
#include "game/core/DBHandler.h"
#include "game/menu_scene/CreditsHandler.h"
#include "game/menu_scene/GalleryPanel.h"
#include "game/menu_scene/MapHandler.h"
#include "game/menu_scene/MapLocationUnlocked.h"
#include "game/menu_scene/MenuBackKey.h"
#include "game/menu_scene/MenuHandler.h"
#include "scenes/Palette.h"
#include "scenes/SaveNoticeLayout.h"
#include "scenes/SceneKit.h"
#include "scenes/ServiceObjects.h"
#include "scenes/Services.h"
#include "scenes/menu/DeveloperPanelLayout.h"
#include "scenes/menu/GalleryViewLayout.h"
#include "scenes/menu/MainMenuLayout.h"
#include "scenes/menu/MapLayout.h"
#include "scenes/menu/MenuKit.h"
#include "scenes/menu/NoticeLayout.h"
#include "scenes/menu/QuestsViewLayout.h"
#include "scenes/menu/QuitPromptLayout.h"
#include "scenes/menu/RulesViewLayout.h"
#include "scenes/menu/SettingsViewLayout.h"
#include "scenes/menu/StoryPanelLayout.h"

namespace scenes {

namespace {

// The full-screen picture behind the menu.
constexpr const char* kBackdrop = "UI/MenuBackdrop";
// Used both to prepare the sprite and to size the background image, so the two cannot drift apart.
constexpr engine::Vec2 kBackdropSize{1080, 1920};

using engine::GameObject;
namespace pal = palette;

// The four side views, built hidden; the controller shows and hides them and their back buttons
// bring the main menu back. Returns the settings view's handler.
game::CreditsHandler* build_side_views(GameObject* canvas, game::MenuHandler* menu,
                                       const Services& services) {
    // The order of these four calls is also their stacking order on the canvas. The view structs
    // are only temporary carriers: what must outlast this function is copied into the handler or
    // captured by a listener.
    const QuestsView quests = BuildQuestsView(canvas);
    const GalleryView gallery = BuildGalleryView(canvas);
    const SettingsView settings = BuildSettingsView(canvas, services.saveTransfer);
    const RulesView rules = BuildRulesView(canvas);
    menu->quests = quests.group;
    menu->gallery = gallery.group;
    menu->galleryPanel = gallery.panel;
    // The handler's `credits` field holds the settings view, and HideSettings is what that view's
    // back button calls.
    menu->credits = settings.group;
    menu->rules = rules.group;
    quests.back->AddListener([menu] { menu->HideQuests(); });
    gallery.back->AddListener([menu] { menu->HideGallery(); });
    settings.back->AddListener([menu] { menu->HideSettings(); });
    rules.back->AddListener([menu] { menu->HideRules(); });
    return settings.handler;
}

// The developer button is left out because it is null in an ordinary start; build_developer_tools
// wires it when it exists.
void wire_main_menu(const MainMenuView& v, game::MenuHandler* menu) {
    v.play->AddListener([menu] { menu->SwitchFromMenuToMap(); });
    v.quests->AddListener([menu] { menu->ShowQuests(); });
    v.gallery->AddListener([menu] { menu->ShowGallery(); });
    v.rules->AddListener([menu] { menu->ShowRules(); });
    v.settings->AddListener([menu] { menu->ShowSettings(); });
    v.exit->AddListener([menu] { menu->ExitGame(); });
}

void wire_map(const MapView& v, game::MenuHandler* menu) {
    v.back->AddListener([menu] { menu->SwitchFromMapToMenu(); });
    for (game::MapLocationUnlocked* marker : v.markers) {
        // The listener keeps a copy of the index, not the marker. The map layout sets locationID
        // from 0 but does not assign `button` itself, so the marker component must have set it
        // before this loop runs.
        const int id = marker->locationID;
        marker->button->AddListener([menu, id] { menu->LocationClicked(id); });
    }
}

// Returns the panel's group.
engine::CanvasGroup* build_developer_tools(GameObject* canvas, const MainMenuView& mainMenu,
                                           game::MenuHandler* menu) {
    // Call this only when mainMenu.developer is not null, since it is dereferenced without a
    // check. Opening and closing need just the panel's group, so those listeners do not capture
    // the handler.
    DeveloperPanel panel = BuildDeveloperPanel(canvas);
    engine::CanvasGroup* group = panel.group;
    mainMenu.developer->AddListener([group] { game::MenuHandler::ShowCGImed(group); });
    panel.close->AddListener([group] { game::MenuHandler::HideCGImed(group); });
    panel.unlockAll->AddListener([menu] { menu->UnlockAllLocations(); });
    return group;
}

}  // namespace

void PrepareMenuScene() {
    engine::Resources::PrepareSprite(kBackdrop, kBackdropSize, false);
}

void BuildMenuScene(engine::Scene& scene, const Services& services) {
    AddServices(scene, services);
    game::DBHandler* db = scene.NewObject("DBHandler", nullptr, false)->AddComponent<game::DBHandler>();
    // Filled before the first view is built; the map and gallery builders ask DBHandler for icon
    // names while they run.
    game::ContentTables::Get().AssignTo(*db);

    GameObject* canvas = MakeCanvas(scene, "Canvas");
    // First child of the canvas, so every view made later is drawn over it.
    engine::Image* background =
        MakeImage(canvas, "Background", kCentre, {0, 0}, kBackdropSize, engine::Color::White(), kBackdrop);
    // Lets the picture fill the whole rectangle even if its own proportions differ.
    background->preserveAspect = false;

    // Needed this early because the builders below capture the pointer, though its view fields are
    // still unset at this point.
    auto* menu = scene.NewObject("MenuHandler", nullptr, false)->AddComponent<game::MenuHandler>();
    MainMenuView mainMenu = BuildMainMenu(canvas, services.developer);
    MapView map = BuildMapView(canvas);
    game::CreditsHandler* credits = build_side_views(canvas, menu, services);
    // Stays null in an ordinary start and is passed on as such, so the back key's developerPanel
    // may be null.
    engine::CanvasGroup* developer =
        mainMenu.developer ? build_developer_tools(canvas, mainMenu, menu) : nullptr;
    BuildStoryPanel(canvas, services.stories);
    game::LoadWarningNotice* loadNotice = BuildLoadWarningNotice(canvas);

    auto* back = scene.NewObject("MenuBackKey", nullptr, false)->AddComponent<game::MenuBackKey>();
    back->menu = menu;
    back->quitPrompt = BuildQuitPrompt(canvas, menu);
    back->developerPanel = developer;
    back->notice = loadNotice;
    // Last, so that it lies above everything: the line that says why a tap did nothing.
    game::TapNotice* notice = BuildTapNotice(canvas);
    // All the speakers share one notice, so there is a single line on screen for them. The
    // gallery's panel is reached through the handler, which works only after build_side_views has
    // stored it there.
    for (game::MapLocationUnlocked* marker : map.markers) marker->notice = notice;
    menu->galleryPanel->notice = notice;
    credits->notice = notice;

    // The remaining references; the side views were already stored by build_side_views.
    menu->main = mainMenu.group;
    menu->map = map.group;
    menu->curLevel = mainMenu.level;
    menu->flowchart = services.stories;
    menu->bgImage = background;
    wire_main_menu(mainMenu, menu);
    wire_map(map, menu);
    // Takes the scene rather than this canvas, so it is not part of the stacking order above.
    BuildSaveFailureNotice(scene);
}

}  // namespace scenes
