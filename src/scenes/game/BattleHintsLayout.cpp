#include "scenes/game/BattleHintsLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/game_scene/BattleHints.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/game/BoardLayout.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Hint = game::BattleHints::Hint;
namespace pal = palette;

constexpr Vec2 kCard{1040, 384};
constexpr float kLine = 8;  // an outline's thickness

// A gold outline around a canvas rectangle (x, y from the lower left corner), out of sight until
// its hint shows; it takes no presses.
GameObject* make_outline(GameObject* overlay, const char* name, engine::Rect r) {
    GameObject* o = MakeUI(overlay, name, {0, 0}, {r.x, r.y}, {r.w, r.h}, {0, 0});
    const engine::Rect sides[4] = {
        {0, 0, r.w, kLine}, {0, r.h - kLine, r.w, kLine}, {0, 0, kLine, r.h}, {r.w - kLine, 0, kLine, r.h}};
    for (const engine::Rect& s : sides) {
        engine::Image* bar = MakeImage(o, "Side", {0, 0}, {s.x, s.y}, {s.w, s.h}, pal::kGold);
        bar->gameObject()->rectTransform()->pivot = {0, 0};
        bar->raycastTarget = false;
    }
    o->SetActive(false);
    return o;
}

}  // namespace

game::BattleHints* BuildBattleHints(GameObject* overlay) {
    // From just under the screen's top edge down to the creature's health bar, which stays in view.
    // The card's own frame is the button that dismisses it.
    GameObject* fill =
        MakeFrame(overlay, "BattleHints", kTop, {0, -14 - kCard.y / 2}, kCard, pal::kPanelFill, 8);
    GameObject* root = fill->parent()->parent();
    root->GetComponent<engine::Image>()->raycastTarget = true;
    // While a hint shows, a clear sheet over the whole screen takes every touch for the card: a tap
    // anywhere closes it and reaches neither the tiles nor the swipe strip.
    const Vec2 cardCentre{0, engine::Canvas::kReferenceSize.y / 2 - 14 - kCard.y / 2};
    engine::Image* sheet = MakeImage(root, "Sheet", kCentre, Vec2{0, -cardCentre.y},
                                     engine::Canvas::kReferenceSize, Color::Clear());
    sheet->raycastTarget = true;
    auto* group = AddGroup(root, false);  // until a hint shows
    engine::Text* words = MakeText(fill, "Words", "", kCentre, {0, 24}, {kCard.x - 90, 270}, 44, pal::kBone,
                                   engine::FontStyle::Body);
    MakeText(fill, "Close", "tap to close", kBottom, {0, 30}, {400, 44}, 32, pal::kGold);
    auto* hints = root->AddComponent<game::BattleHints>();
    root->AddComponent<engine::Button>()->AddListener([hints] { hints->Dismiss(); });
    hints->card = group;
    hints->text = words;

    const float tilesLeft = 540 - kTilesHalfSpan - 16;
    const engine::Rect tiles{tilesLeft, kTilesBottom - 16, 2 * kTilesHalfSpan + 32, 2 * kTilesHalfSpan + 32};
    auto at = [&](Hint h) -> GameObject*& { return hints->pointers[static_cast<std::size_t>(h)]; };
    at(Hint::Drag) = make_outline(overlay, "HintTiles", tiles);
    at(Hint::TileCount) = make_outline(overlay, "HintTileCount", tiles);
    at(Hint::ShortChain) = make_outline(overlay, "HintHealth", {260, 395, 700, 90});
    at(Hint::Swipe) = make_outline(overlay, "HintSwipe", {330, kTilesBottom - 98, 420, 94});
    at(Hint::Spells) = make_outline(overlay, "HintSpells", {180, 26, 724, 204});
    return hints;
}

}  // namespace scenes
