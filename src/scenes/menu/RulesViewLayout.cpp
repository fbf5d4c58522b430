/*
 * Turns plain tables of text and pictures into the three pages of the rules and wires the buttons
 * that move between them. The page functions return sections as data, make_page stacks those
 * sections down a sheet, and BuildRulesView creates the pages before the RulesPanel that receives
 * them. Button presses then go straight to that panel. The wording and the heights set aside for
 * it are fixed by hand, so a change to either has to be matched in the other.
 */
#include "scenes/menu/RulesViewLayout.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/TileSample.h"
#include "game/board/TileSymbols.h"
#include "game/menu_scene/RulesPanel.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/menu/SideView.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
namespace pal = palette;

// A small picture with its caption, drawn in a row under a section's text. A tile's picture is
// the board's own for `tint`, symbol and all, so the rules never show a tile the board does not.
struct Figure {
    // Not used for a board tile: make_page then passes an empty sprite name and adds a TileSample
    // made from the tint.
    const char* sprite;
    Color tint;
    const char* caption;
    bool boardTile = false;
};

// One heading with its picture, the paragraphs under it and a row of figures, if any.
struct Section {
    // Also the stem of the object names of the section's picture, text, figures and captions, so
    // two sections with one heading on a page would share names.
    const char* heading;
    const char* picture;
    const char* text;
    // Room set aside for the text, in the sheet's units. Nothing measures the text: what follows
    // is placed by this number, so a longer paragraph needs a larger one.
    float textHeight;
    std::vector<Figure> figures;
};

// Depth of a row of figures. The picture, 110 high and centred 65 down, ends at 120; the caption,
// 50 high and centred 150 down, ends at 175, which leaves 25 to spare.
constexpr float kFigureRow = 200;

// A page: its sections one under the other on a sheet of parchment.
GameObject* make_page(GameObject* root, const std::string& name, int number,
                      const std::vector<Section>& sections) {
    GameObject* page = MakeUI(root, name, kCentre, {0, 0}, {1080, 1920});
    GameObject* sheet = MakeFrame(page, "Sheet", kBottom, {0, 955}, {1012, 1530}, kParchment);
    // The running height, counted down from the sheet's top edge and so growing more negative. For
    // the first section of page one it goes from -40 to -170 after the heading, -510 after a text
    // of 340, -710 after the figures and -750 after the gap, where the next section starts.
    // Elements are placed by their centres, hence the halves.
    float top = -40;
    for (const Section& s : sections) {
        const std::string id = s.heading;
        MakeImage(sheet, id + "Picture", {0, 1}, {100, top - 55}, {110, 110}, Color::White(), s.picture);
        MakeText(sheet, id, s.heading, {0, 1}, {560, top - 55}, {760, 110}, 72, kInk,
                 engine::FontStyle::Display, engine::TextAlign::MiddleLeft);
        top -= 130;
        MakeText(sheet, id + "Text", s.text, kTop, {0, top - s.textHeight / 2}, {920, s.textHeight}, 42, kInk,
                 engine::FontStyle::Body, engine::TextAlign::UpperLeft);
        top -= s.textHeight;
        const float count = static_cast<float>(s.figures.size());
        for (std::size_t i = 0; i < s.figures.size(); ++i) {
            const Figure& f = s.figures[i];
            // Centres the row whatever its length, 220 apart: three figures stand at -220, 0 and
            // 220, four at -330, -110, 110 and 330.
            const float x = (static_cast<float>(i) - (count - 1) / 2) * 220;
            engine::Image* figure = MakeImage(sheet, id + "Figure" + std::to_string(i), kTop, {x, top - 65},
                                              {110, 110}, f.tint, f.boardTile ? "" : f.sprite);
            if (f.boardTile) game::TileSample::Add(figure->gameObject(), f.tint);
            MakeText(sheet, id + "Caption" + std::to_string(i), f.caption, kTop, {x, top - 150}, {210, 50},
                     32, kInk);
        }
        if (!s.figures.empty()) top -= kFigureRow;
        top -= 40;
    }
    MakeText(sheet, "Folio", "page " + std::to_string(number) + " of 3", kBottom, {0, 40}, {400, 50}, 30,
             {kInk.r, kInk.g, kInk.b, 0.6f});
    return page;
}

// The first sample takes its colour from the game's own list, so it follows a change of the
// board's colours. That list must not be empty, since front() is called on it unchecked.
std::vector<Section> page_one() {
    return {
        {"Chains",
         "UI/RulesChain",
         "Drag a finger across tiles of one colour, each the neighbour of the last: up, down, left or right, "
         "never corner to corner. Let go and the chain strikes.\n\n"
         "Slide onto a tile of another colour, one that is not next to the end of the chain or one already "
         "in it, "
         "and the chain strikes at once.",
         340,
         {{"", game::NormalTileColours().front().color, "one colour", true},
          {"", Color::White(), "any colour", true},
          {"", Color::Black(), "never joins", true}}},
        {"The creature's strike",
         "Battle/attack",
         "A chain of three tiles or more hurts the creature: the longer the chain and the better your "
         "weapon, the "
         "harder the blow. A chain of exactly three also costs you half of the creature's lighter blow.\n\n"
         "A chain of one or two tiles is too short: the creature strikes you instead, its heavier blow for a "
         "single tile and its lighter one for two. The better your shield, the more health you have.",
         580,
         {}},
    };
}

// The amounts named in these texts, such as six new tiles or a quarter turn, are typed in and not
// read from the game's code. A change to the rules has to be carried over here by hand.
std::vector<Section> page_two() {
    return {
        {"Spells",
         "UI/RulesSpells",
         "Tap a spell and confirm it. The potion heals you. Shuffle trades the colours of the tiles about. "
         "Summon "
         "brings six new tiles, if six places are empty. Annihilate takes away every tile of the rarest "
         "colour. "
         "Each cast uses one from your stock.",
         270,
         {{"Battle/potion", Color::White(), "Potion"},
          {"Battle/shuffle", Color::White(), "Shuffle"},
          {"Battle/summon", Color::White(), "Summon"},
          {"Battle/annihilate", Color::White(), "Annihilate"}}},
        {"The turn",
         "UI/RulesTurn",
         "Swipe left or right along the strip under the board to turn it a quarter that way; a finger on "
         "the tiles drags a chain instead. The tiles fall towards the new bottom, and new tiles drop in from "
         "the new top. The board does not turn while tiles are still "
         "falling.\n\n"
         "Every chain leaves the board one tile poorer: of the tiles it takes, all but one come back. When "
         "the "
         "board would keep two tiles or fewer, the battle is lost.",
         580,
         {}},
    };
}

// Only the second section has figures. The first ends at -560, the second's text at -990 and its
// row of four at -1190, well above the folio near the foot of the 1530-high sheet.
std::vector<Section> page_three() {
    return {
        {"Rooms",
         "UI/RulesRoom",
         "A visit to a location is a walk from dungeon room to dungeon room, and in each room a creature "
         "waits. "
         "Beat its kind and deeper creatures come to meet you, up to the tenth, the master of the place.\n\n"
         "A victory brings score and experience, and experience brings levels. A lost battle ends nothing: "
         "you "
         "limp on to the next room.",
         350,
         {}},
        {"Chests",
         "UI/RulesChest",
         "Now and then a room holds a treasure chest instead: a stronger weapon or shield, or a spell you "
         "have run "
         "out of.\n\n"
         "Once you have beaten the master, the next room holds a map. It ends the visit, and the first time "
         "it "
         "opens the next location on the world map.",
         300,
         {{"UI/RulesWeapon", Color::White(), "weapon"},
          {"UI/RulesShield", Color::White(), "shield"},
          {"UI/RulesPotion", Color::White(), "spell"},
          {"UI/RulesMap", Color::White(), "map"}}},
    };
}

}  // namespace

// The group and the back button fill the first two fields of RulesView by position, so the order
// of the fields in the struct matters here.
RulesView BuildRulesView(GameObject* canvas) {
    const SideView frame = MakeSideView(canvas, "Rules", "Rules");
    RulesView view{frame.group, frame.back};
    GameObject* one = make_page(frame.root, "PageOne", 1, page_one());
    GameObject* two = make_page(frame.root, "PageTwo", 2, page_two());
    GameObject* three = make_page(frame.root, "PageThree", 3, page_three());
    view.panel = frame.root->AddComponent<game::RulesPanel>(one, two, three);
    // Under page one's sections, above its folio.
    view.hintsAgain = MakeButton(one, "HintsAgain", game::RulesPanel::kHintsOffer, kBottom, {0, 330},
                                 {760, 110}, pal::kBlood, pal::kBone, 46);
    // Counts on MakeButton making the caption the button's first child. If another child came
    // before it, the panel would get the wrong object's text or none.
    view.panel->hintsLabel = view.hintsAgain->gameObject()->child(0)->GetComponent<engine::Text>();
    game::RulesPanel* rules = view.panel;
    view.hintsAgain->AddListener([rules] { rules->ShowHintsAgain(); });
    // Pages count from 1 and the array from 0, so page 3 lands in slot 2. The offset from page 2
    // puts the buttons at -220, 0 and 220. The listener copies the page number, because the loop
    // variable is gone by the time of a press.
    for (int page = 1; page <= 3; ++page) {
        engine::Button* b =
            MakeButton(frame.root, "Page" + std::to_string(page), std::to_string(page), kBottom,
                       {(page - 2) * 220.f, 100}, {180, 120}, pal::kBlood, pal::kBone, 64);
        game::RulesPanel* panel = view.panel;
        b->AddListener([panel, page] { panel->SwitchToPage(page); });
        view.pageButtons[page - 1] = b;
    }
    return view;
}

}  // namespace scenes
