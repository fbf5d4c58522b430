/*
 * Builds the bestiary view: a side-view frame, two rows of location buttons and, under them, one
 * framed page that holds two sheets in the same place, the realm's lore and a single location. The
 * widgets are made once and handed to a GalleryPanel component as pointers, so that component has
 * to exist before the parts are built. Whatever depends on the chosen location starts blank here,
 * and a tap on a location button reaches the panel through ChangeLocation.
 */
#include "scenes/menu/GalleryViewLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ContentTables.h"
#include "game/core/DBHandler.h"
#include "game/menu_scene/CreatureGalleryItem.h"
#include "game/menu_scene/GalleryPanel.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/menu/SideView.h"

namespace scenes {

// The header's extern declaration must be seen before this definition: a const at namespace scope
// is otherwise private to its own source file, and other users of the header would not link.
const char* const kRealmLore =
    "Long ago the realm kept its maps in the great library of the capital: every road, every city and "
    "every stair that led beneath them. Then the library burned, the maps burned with it, and the cities "
    "forgot what lay under their streets.\n\n"
    "Something below did not forget. Out of the dark crept the Murkbrood: rats that think, spiders that "
    "count, lords who should have stayed dead. One by one the cities fell quiet, and their people learned "
    "to keep their cellar doors shut.\n\n"
    "Now the realm's cartographer pays for every lost dungeon found again. Take up your blade, walk the old "
    "stairs down and bring the maps back. Every creature you slay is written into this book, so that the "
    "realm remembers what it fought.";

namespace {

using engine::Color;
using engine::GameObject;
namespace pal = palette;

// The page's centre is 40 + 1220 / 2 = 650 above the bottom edge, so it spans 40 to 1260. On a
// canvas 1920 high its top lies 660 below the upper edge, just under the second row of names,
// which ends at 510 + 98 + 32 = 640.
constexpr float kPageHeight = 1220;

// Button i opens location i: its emblem and its name.
void build_location_buttons(GameObject* root, game::GalleryPanel* panel) {
    const auto& locations = game::ContentTables::Get().locationDB._locations;
    for (int i = 0; i < game::GalleryPanel::kLocations; ++i) {
        // Five to a row: i = 0 gives -400, i = 4 gives 400, and i = 5 starts again at -400 in the
        // lower row. There is no third row, so an index of 10 would land on top of 5.
        const float x = (i % 5 - 2) * 200.f;
        const float y = i < 5 ? -300.f : -510.f;
        // Icons are looked up by a number that starts at 1, hence i + 1, while ChangeLocation
        // takes the index from 0.
        engine::Button* button = MakeIconButton(
            root, "Location" + std::to_string(i),
            "LocationIcons/" + game::DBHandler::GetNameToLoad(game::E_ResourceType::locationIcon, i + 1),
            kTop, {x, y}, {130, 130});
        button->AddListener([panel, i] { panel->ChangeLocation(i); });
        panel->locationButtons.push_back(button);
        // A table with fewer rows than there are buttons leaves the name blank instead of reading
        // past its end.
        const std::string name = static_cast<std::size_t>(i) < locations.size()
                                     ? locations[static_cast<std::size_t>(i)].locationName
                                     : std::string();
        MakeText(root, "LocationName" + std::to_string(i), name, kTop, {x, y - 98}, {196, 64}, 26, pal::kAsh);
    }
}

void build_lore_page(GameObject* page, game::GalleryPanel* panel) {
    // Shares its position and size with the location page, so the two cover each other unless one
    // is hidden; neither is hidden here.
    GameObject* lore = MakeUI(page, "LorePage", kCentre, {0, 0}, {1028, kPageHeight - 12});
    MakeImage(lore, "Picture", {0, 1}, {170, -170}, {260, 260}, Color::White(), "UI/Lore");
    MakeText(lore, "Heading", "The Realm", {0, 1}, {660, -110}, {600, 110}, 84, pal::kBone,
             engine::FontStyle::Display, engine::TextAlign::MiddleLeft);
    MakeText(lore, "Hint", "Choose a location above to see its creatures.", {0, 1}, {660, -215}, {600, 80},
             30, pal::kAsh, engine::FontStyle::Body, engine::TextAlign::MiddleLeft);
    MakeText(lore, "Text", kRealmLore, kTop, {0, -780}, {940, 820}, 42, pal::kBone, engine::FontStyle::Body,
             engine::TextAlign::UpperLeft);
    panel->lorePanel = lore;
}

// A creature's card: its picture on a plate, its name, the number slain.
game::CreatureGalleryItem* make_creature_tile(GameObject* page, int slot) {
    // Columns are 198 apart for cards 188 wide, and rows 410 apart for cards 396 high, which
    // leaves gaps of 10 and 14. Slot 7 gets 7 % 5 - 2 = 0, the middle of the lower row.
    const float x = (slot % 5 - 2) * 198.f;
    const float y = slot < 5 ? -580.f : -990.f;
    GameObject* card =
        MakeFrame(page, "Creature" + std::to_string(slot), kTop, {x, y}, {188, 396}, pal::kPit, 4);
    auto* tile = card->AddComponent<game::CreatureGalleryItem>();
    MakeImage(card, "Plate", kTop, {0, -95}, {176, 176}, pal::kIron);
    // Made after the plate so that it lies on top; 160 against 176 leaves a rim of 8 on each side.
    tile->creatureImage = MakeImage(card, "Picture", kTop, {0, -95}, {160, 160}, Color::White());
    tile->creatureImage->preserveAspect = true;
    tile->creatureNameText = MakeText(card, "Name", "", kTop, {0, -228}, {180, 80}, 25, pal::kBone);
    tile->creatureKilledText =
        MakeText(card, "Slain", "", kBottom, {0, 70}, {180, 60}, 48, pal::kGold, engine::FontStyle::Display);
    MakeText(card, "Caption", "slain", kBottom, {0, 24}, {180, 36}, 24, pal::kAsh);
    return tile;
}

void build_location_page(GameObject* page, game::GalleryPanel* panel) {
    GameObject* location = MakeUI(page, "LocationPage", kCentre, {0, 0}, {1028, kPageHeight - 12});
    MakeImage(location, "Plate", {0, 1}, {180, -180}, {312, 312}, pal::kDimBronze);
    panel->locationImage = MakeImage(location, "Picture", {0, 1}, {180, -180}, {300, 300}, Color::White());
    panel->locationImage->preserveAspect = true;
    panel->locationName = MakeText(location, "Name", "", {0, 1}, {680, -70}, {640, 90}, 64, pal::kBone,
                                   engine::FontStyle::Display, engine::TextAlign::MiddleLeft);
    panel->locationLore = MakeText(location, "Lore", "", {0, 1}, {680, -245}, {640, 250}, 28, pal::kAsh,
                                   engine::FontStyle::Body, engine::TextAlign::UpperLeft);
    // Tiles are appended in slot order, so a tile's place in monsterList matches its place on the
    // page, left to right and top row first.
    for (int slot = 0; slot < game::GalleryPanel::kCreatures; ++slot)
        panel->monsterList.push_back(make_creature_tile(location, slot));
    panel->locationPanel = location;
}

}  // namespace

GalleryView BuildGalleryView(GameObject* canvas) {
    const SideView frame = MakeSideView(canvas, "Gallery", "Bestiary");
    // Filled by position, so this relies on group and back being the first two fields of
    // GalleryView; panel stays null until the next line.
    GalleryView view{frame.group, frame.back};
    view.panel = frame.root->AddComponent<game::GalleryPanel>();
    build_location_buttons(frame.root, view.panel);
    GameObject* page = MakeFrame(frame.root, "Page", kBottom, {0, 40 + kPageHeight / 2}, {1040, kPageHeight});
    build_lore_page(page, view.panel);
    build_location_page(page, view.panel);
    return view;
}

}  // namespace scenes
