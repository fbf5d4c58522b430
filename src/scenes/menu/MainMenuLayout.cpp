/*
 * Stacks the title, the level readout and the menu buttons down a view that starts shown, and
 * returns pointers to the parts. No listener is attached here; the scene wires the buttons and
 * hands the level text to the menu controller.
 */
#include "scenes/menu/MainMenuLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/menu/MenuKit.h"

namespace scenes {

namespace pal = palette;

MainMenuView BuildMainMenu(engine::GameObject* canvas, bool developer) {
    MainMenuView v;
    v.group = MakeView(canvas, "MainMenu", true);
    engine::GameObject* root = v.group->gameObject();

    MakeText(root, "Title", "Murkdelve", kTop, {0, -250}, {1040, 260}, 200, pal::kBone,
             engine::FontStyle::Display);
    MakeText(root, "Subtitle", "Chain the tiles. Slay what dwells below.", kTop, {0, -410}, {960, 90}, 50,
             pal::kAsh);
    MakeImage(root, "Emblem", kTop, {0, -640}, {300, 300}, engine::Color::White(), "UI/MenuEmblem");
    MakeText(root, "LevelCaption", "LEVEL", kTop, {0, -840}, {400, 50}, 38, pal::kAsh);
    // The 1 is only a starting text; the returned pointer lets the controller replace it.
    v.level = MakeText(root, "Level", "1", kTop, {0, -915}, {400, 120}, 110, pal::kGold,
                       engine::FontStyle::Display);

    v.play = MakeMenuButton(root, "PlayButton", "Play", kTop, {0, -1080}, {620, 150}, pal::kBlood, 96);
    // The side buttons are 140 apart and 112 high. With the 8-unit rim that MakeMenuButton adds
    // above and below, 12 units stay free between neighbours.
    const engine::Vec2 side{520, 112};
    v.quests = MakeMenuButton(root, "QuestsButton", "Quests", kTop, {0, -1250}, side, pal::kIron, 64);
    v.gallery = MakeMenuButton(root, "GalleryButton", "Creatures", kTop, {0, -1390}, side, pal::kIron, 64);
    v.rules = MakeMenuButton(root, "RulesButton", "Rules", kTop, {0, -1530}, side, pal::kIron, 64);
    v.settings = MakeMenuButton(root, "SettingsButton", "Settings", kTop, {0, -1670}, side, pal::kIron, 64);
    v.exit = MakeMenuButton(root, "ExitButton", "Leave", {1, 0}, {-170, 90}, {260, 96}, pal::kPit, 52);
    // Without the flag v.developer stays null, and the scene tests that pointer to decide whether
    // to build the developer panel.
    if (developer)
        v.developer =
            MakeMenuButton(root, "DeveloperButton", "Developer", {0, 0}, {170, 90}, {260, 96}, pal::kPit, 44);
    return v;
}

}  // namespace scenes
