/*
 * Builds the settings view from the top down: switches, links, the save's buttons when there is a
 * transfer, and the credits. One CreditsHandler on the view's root receives the presses of
 * switches and links, and holds the box images and their sprites. It has to be added first,
 * because the helpers store images in its fields and capture it in their listeners. Whether a
 * transfer was given decides both the extra buttons and the size of the credits.
 */
#include "scenes/menu/SettingsViewLayout.h"

#include <functional>
#include <string>

#include "clients/save_transfer/ISaveTransfer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu_scene/CreditsHandler.h"
#include "game/menu_scene/TapNotice.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/menu/SideView.h"

namespace scenes {

// A const at namespace scope is private to its file unless declared extern. The declarations in
// the included header give these three strings external linkage, so that include must stay.
const char* const kPictureCredits =
    "Pictures: Game Icons by Lorc, Delapouite and the other authors of game-icons.net, under the Creative "
    "Commons Attribution 3.0 licence (CC BY 3.0, creativecommons.org/licenses/by/3.0). Recoloured and framed "
    "for the game.";
const char* const kTypeCredits =
    "Type: EB Garamond by Georg Duffner and Octavio Pardo, Cardo by David J. Perry and Gotico-Antiqua by "
    "J\u00e9r\u00f4me Knebusch, under the SIL Open Font Licence 1.1; DejaVu where they are missing.";
const char* const kSoundCredits = "Music and sounds: made note by note by the game's own synthesiser.";

namespace {

using engine::Color;
using engine::GameObject;
namespace pal = palette;

// A switch: the whole row is the button; the box shows whether it is on. Three rows sit under the
// title bar, close enough to leave the links and credits their room.
constexpr float kSwitchTop = -262, kSwitchStep = 142;
// Rows 0, 1 and 2 are centred at -262, -404 and -546; at 130 high they leave 12 between them. The
// button's own label is empty because the caption is a separate, left-aligned text. The box is
// handed back through the reference, which callers bind to a field of the handler; it is made
// without a sprite.
engine::Button* make_switch_row(GameObject* root, const std::string& name, const std::string& label,
                                const std::string& icon, int row, engine::Image*& box) {
    engine::Button* button = MakeButton(root, name, "", kTop, {0, kSwitchTop - kSwitchStep * row}, {900, 130},
                                        pal::kPanelFill, pal::kBone, 10);
    MakeImage(button->gameObject(), "Icon", {0, 0.5f}, {90, 0}, {90, 90}, Color::White(), icon);
    MakeText(button->gameObject(), "Caption", label, {0, 0.5f}, {420, 0}, {480, 100}, 60, pal::kBone,
             engine::FontStyle::Display, engine::TextAlign::MiddleLeft);
    box = MakeImage(button->gameObject(), "Box", {1, 0.5f}, {-95, 0}, {100, 100}, Color::White());
    return button;
}

// A round link button with its caption under it.
void make_link(GameObject* root, const std::string& name, const std::string& icon, const std::string& caption,
               float x, float y, std::function<void()> open) {
    MakeIconButton(root, name, icon, kTop, {x, y}, {130, 130})->AddListener(std::move(open));
    MakeText(root, name + "Caption", caption, kTop, {x, y - 95}, {200, 44}, 28, pal::kAsh);
}

// The five links stand 200 apart from -400 to 400, exactly the width of a caption, so a sixth
// would need a new spacing. Two links share the caption "Pictures" but differ in object name.
void build_links(GameObject* root, game::CreditsHandler* h) {
    MakeText(root, "StudioHeading", "Follow the makers", kTop, {0, -675}, {900, 70}, 48, pal::kGold,
             engine::FontStyle::Display);
    const float y = -800;
    make_link(root, "Youtube", "UI/LinkVideo", "Videos", -400, y, [h] { h->YoutubeClicked(); });
    make_link(root, "Twitter", "UI/LinkNews", "News", -200, y, [h] { h->TwitterClicked(); });
    make_link(root, "Instagram", "UI/LinkPictures", "Pictures", 0, y, [h] { h->InstagramClicked(); });
    make_link(root, "Facebook", "UI/LinkCommunity", "Community", 200, y, [h] { h->FacebookClicked(); });
    make_link(root, "Website", "UI/LinkWebsite", "Website", 400, y, [h] { h->WebsiteClicked(); });
    MakeText(root, "ArtistsHeading", "The artists", kTop, {0, -1000}, {900, 70}, 48, pal::kGold,
             engine::FontStyle::Display);
    make_link(root, "GraphicsArtist", "UI/LinkGraphics", "Pictures", -150, -1130,
              [h] { h->GraphicsArtistTwitterClicked(); });
    make_link(root, "SoundArtist", "UI/LinkSound", "Sounds", 150, -1130,
              [h] { h->SoundArtistWebsiteClicked(); });
}

// The credits fill the foot of the view; beside the save's buttons they close up in smaller type.
void build_credits(GameObject* root, bool compact) {
    // Scales the heights and offsets, not the widths. The frame's centre is 40 plus half its
    // height, so its lower edge stays at 40 in both forms: full size it is 600 high with its top
    // at 640, compact it is 492 high with its top at 532.
    const float k = compact ? 0.82f : 1.f;
    const int body = compact ? 27 : 32;
    GameObject* box = MakeFrame(root, "Credits", kBottom, {0, 40 + 300 * k}, {1000, 600 * k});
    MakeText(box, "Heading", "Credits", kTop, {0, -50 * k}, {900, 70 * k}, compact ? 42 : 48, pal::kGold,
             engine::FontStyle::Display);
    MakeText(box, "Pictures", kPictureCredits, kTop, {0, -190 * k}, {920, 190 * k}, body, pal::kBone,
             engine::FontStyle::Body, engine::TextAlign::UpperLeft);
    MakeText(box, "Type", kTypeCredits, kTop, {0, -380 * k}, {920, 170 * k}, body, pal::kBone,
             engine::FontStyle::Body, engine::TextAlign::UpperLeft);
    MakeText(box, "Sounds", kSoundCredits, kTop, {0, -525 * k}, {920, 80 * k}, body, pal::kBone,
             engine::FontStyle::Body, engine::TextAlign::UpperLeft);
}

// The save out as a file and back in, between the artists and the credits.
void build_save_transfer(GameObject* root, game::CreditsHandler* h, clients::ISaveTransfer* transfer,
                         SettingsView& view) {
    // An empty message means there is nothing to tell. The notice is looked up at the time of the
    // call, so it may be set after the view is built, and without one the message is dropped.
    auto say = [h](const std::string& why) {
        if (!why.empty() && h->notice) h->notice->Say(why);
    };
    view.exportSave = MakeButton(root, "ExportSave", "Export save", kTop, {-230, -1322}, {420, 96},
                                 pal::kPanelFill, pal::kBone, 44);
    // Export gives its message as a return value, while Import below is handed the callback to
    // report through. Each listener holds its own copy of that callback, so it stays usable after
    // this function returns; the transfer is a bare pointer and must outlive the buttons.
    view.exportSave->AddListener([transfer, say] { say(transfer->Export()); });
    view.importSave = MakeButton(root, "ImportSave", "Import save", kTop, {230, -1322}, {420, 96},
                                 pal::kPanelFill, pal::kBone, 44);
    view.importSave->AddListener([transfer, say] { transfer->Import(say); });
}

}  // namespace

SettingsView BuildSettingsView(GameObject* canvas) {
    return BuildSettingsView(canvas, nullptr);
}

SettingsView BuildSettingsView(GameObject* canvas, clients::ISaveTransfer* transfer) {
    const SideView frame = MakeSideView(canvas, "Settings", "Settings");
    SettingsView view{frame.group, frame.back};
    auto* h = frame.root->AddComponent<game::CreditsHandler>();
    view.handler = h;
    // The three switches share one pair of sprites, each loaded once and assigned to all three
    // fields.
    h->musicChecked = h->sfxChecked = h->symbolsChecked = engine::Resources::LoadSprite("UI/BoxTicked");
    h->musicUnchecked = h->sfxUnchecked = h->symbolsUnchecked =
        engine::Resources::LoadSprite("UI/BoxUnticked");
    view.music = make_switch_row(frame.root, "Music", "Music", "UI/Music", 0, h->soundImage);
    view.music->AddListener([h] { h->TurnMusicOnOff(); });
    view.effects = make_switch_row(frame.root, "Effects", "Sound effects", "UI/Effects", 1, h->sfxImage);
    view.effects->AddListener([h] { h->TurnSoundFXOnOff(); });
    view.symbols =
        make_switch_row(frame.root, "Symbols", "Tile symbols", "UI/TileSymbols", 2, h->symbolsImage);
    view.symbols->AddListener([h] { h->TurnTileSymbolsOnOff(); });
    build_links(frame.root, h);
    // Without a transfer both save buttons stay null and the credits take their full height, so
    // callers must check those two fields before using them.
    if (transfer) build_save_transfer(frame.root, h, transfer, view);
    build_credits(frame.root, transfer != nullptr);
    return view;
}

}  // namespace scenes
