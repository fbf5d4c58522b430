/*
 * Lays out the chest panel: a backdrop that takes the taps, the gate and chest, and four reveals,
 * one for each kind of reward. Each reveal is a full-size child of the panel with its own beams,
 * picture and controller component, and its builder returns that controller. BuildRewardPanel
 * makes the reveals after the chest, so that they lie over it, then adds the RewardPanel and gives
 * it the controllers, the chest sprites, the advert banner and the hint. From then on a tap
 * reaches RewardPanel::OpenChest, and the panel has a pointer to whichever reveal it needs.
 */
#include "scenes/game/RewardPanelLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/BeamRotator.h"
#include "game/rewards/LocationUpgradeController.h"
#include "game/rewards/NewItemController.h"
#include "game/rewards/RewardPanel.h"
#include "game/rewards/SpellRewardController.h"
#include "game/rewards/UpgradeController.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
namespace pal = palette;

namespace {

// Where a reward is revealed, above the chest.
constexpr engine::Vec2 kRevealCentre{0, 330};
constexpr engine::Vec2 kBeamsSize{720, 720};
// The item's resting size; around kRevealCentre it covers y 160 to 500, and the offsets of the
// texts and emblem beside it are chosen against that.
constexpr engine::Vec2 kItemSize{340, 340};

// A presentation's own object: the whole panel, so its parts sit where the layout puts them.
GameObject* reveal_root(GameObject* root, const std::string& name) {
    GameObject* o = MakeUI(root, name, kCentre, {0, 0}, engine::Canvas::kReferenceSize);
    return o;
}

// Called first in each reveal, so the beams lie behind the picture made after them. Every reveal
// gets its own beams object, which its controller can move without touching another reveal's.
engine::RectTransform* make_beams(GameObject* parent) {
    return MakeImage(parent, "Beams", kCentre, kRevealCentre, kBeamsSize, Color::White(), "Rewards/beams")
        ->gameObject()
        ->rectTransform();
}

// A bronze-edged plaque whose edge and fill follow its width as it unrolls.
engine::RectTransform* plaque(GameObject* parent, const std::string& name, engine::Vec2 position,
                              engine::Vec2 size) {
    // Three nested images make the border: the rim is inset 4 from the edge and the fill 4 more
    // from the rim. A plaque 300 wide thus has a rim of 292 and a fill of 284. Since both are
    // stretched to their parent, only the returned edge needs resizing.
    engine::Image* edge = MakeImage(parent, name, kCentre, position, size, pal::kBronze);
    GameObject* rim = GameObject::CreateUI("Rim", edge->gameObject());
    rim->rectTransform()->Stretch(4, 4, 4, 4);
    rim->AddComponent<engine::Image>()->color = pal::kDimBronze;
    GameObject* fill = GameObject::CreateUI("Fill", rim);
    fill->rectTransform()->Stretch(4, 4, 4, 4);
    fill->AddComponent<engine::Image>()->color = pal::kPanelFill;
    // These two images are added directly and not through MakeImage, so their touch flag is
    // cleared here; taps belong to the panel's backdrop.
    for (GameObject* o : {rim, fill}) o->GetComponent<engine::Image>()->raycastTarget = false;
    return edge->gameObject()->rectTransform();
}

game::NewItemController* build_new_item(GameObject* root) {
    GameObject* o = reveal_root(root, "NewItem");
    engine::RectTransform* beams = make_beams(o);
    // Of the four reveals only this one is given a rotator here; the controller gets both the
    // beams and their rotator below.
    beams->gameObject()->AddComponent<game::BeamRotator>();
    engine::Image* item = MakeImage(o, "Item", kCentre, kRevealCentre, kItemSize, Color::White());
    item->preserveAspect = true;
    GameObject* itemObj = item->gameObject();
    // The name banner hangs on the item and grows with it.
    engine::RectTransform* banner =
        plaque(itemObj, "NameBanner", {0, -205},
               {game::NewItemController::kBannerWidth, game::NewItemController::kBannerHeight});
    // A sibling of the banner at the same spot, made after it so that it is drawn on top. As it is
    // not the banner's child, unrolling the banner leaves the text's box at its full width.
    engine::Text* name = MakeText(itemObj, "Name", "", kCentre, {0, -205}, {300, 140}, 40, pal::kGold,
                                  engine::FontStyle::Display);
    // Hangs on the reveal and not on the item, so it keeps its size while the item grows.
    engine::Text* found = MakeText(o, "Found", "", kCentre, {0, -150}, {900, 150}, 44, pal::kBone);
    GameObject* holder =
        MakeUI(o, "Class", kCentre, {kRevealCentre.x + 215, kRevealCentre.y + 175}, {48, 48});
    // Lets the controller fade the class emblem apart from the item. The holder's centre is 215
    // right of and 175 above the item's, just past the corner of the 340 square, whose half side
    // is 170.
    holder->AddComponent<engine::CanvasGroup>();
    engine::Image* emblem = MakeImage(holder, "Emblem", kCentre, {0, 0}, {48, 48}, Color::White());
    emblem->preserveAspect = true;

    // Added once the parts exist; the component finds nothing by name and works through the
    // pointers set here.
    auto* c = o->AddComponent<game::NewItemController>();
    c->itemImage = item;
    c->itemName = name;
    c->foundText = found;
    c->lightBeamsRT = beams;
    c->weaponNameFlagRT = banner;
    c->itemClassRT = holder->rectTransform();
    c->itemRT = itemObj->rectTransform();
    c->beamRotator = beams->gameObject()->GetComponent<game::BeamRotator>();
    c->itemClassCG = holder->GetComponent<engine::CanvasGroup>();
    c->itemClassImage = emblem;
    return c;
}

game::UpgradeController* build_upgrade(GameObject* root) {
    GameObject* o = reveal_root(root, "Upgrade");
    engine::RectTransform* beams = make_beams(o);
    engine::Image* item = MakeImage(o, "Item", kCentre, kRevealCentre, kItemSize, Color::White());
    // Weapon and shield pictures may differ in proportions, so each is fitted inside the square
    // instead of stretched.
    item->preserveAspect = true;
    // Book face: its figures are lining, the display face's "1" reads as an "I".
    engine::Text* bonus = MakeText(o, "Bonus", "", kCentre, {kRevealCentre.x + 240, kRevealCentre.y + 190},
                                   {260, 170}, 120, pal::kGold, engine::FontStyle::Body);
    // What the "+1" is for, under the grown item.
    engine::Text* kind = MakeText(o, "Kind", "", kCentre, {kRevealCentre.x, kRevealCentre.y - 290},
                                  {600, 100}, 72, pal::kBone, engine::FontStyle::Display);
    // Both words are handed over as plain text, so the wording under the item can be changed here
    // without touching the controller.
    auto* c = o->AddComponent<game::UpgradeController>();
    c->itemImage = item;
    c->dmgBonusText = bonus;
    c->itemKindText = kind;
    c->weaponWord = "weapon";
    c->shieldWord = "shield";
    c->lightBeamsRT = beams;
    c->itemRT = item->gameObject()->rectTransform();
    return c;
}

game::SpellRewardController* build_spell(GameObject* root) {
    GameObject* o = reveal_root(root, "Spell");
    engine::RectTransform* beams = make_beams(o);
    // Laid out small, at 180 against the item's 340, because this picture is scaled up in the
    // reveal. The name is its child, with its top edge 2 below the picture, and scales along.
    engine::Image* picture = MakeImage(o, "Picture", kCentre, kRevealCentre, {180, 180}, Color::White());
    picture->preserveAspect = true;
    // The name grows with the picture.
    engine::Text* name = MakeText(picture->gameObject(), "Name", "", kCentre, {0, -112}, {200, 40}, 28,
                                  pal::kBone, engine::FontStyle::Display);
    auto* c = o->AddComponent<game::SpellRewardController>();
    c->rewardRT = picture->gameObject()->rectTransform();
    c->itemImage = picture;
    c->itemName = name;
    // All four spell pictures are loaded while the scene is built, so the controller only has to
    // choose one when the reward is known.
    c->healSprite = engine::Resources::LoadSprite("Battle/potion");
    c->shuhuffleSprite = engine::Resources::LoadSprite("Battle/shuffle");
    c->summonSprite = engine::Resources::LoadSprite("Battle/summon");
    c->annihilateSprite = engine::Resources::LoadSprite("Battle/annihilate");
    c->lightBeamsRT = beams;
    return c;
}

game::LocationUpgradeController* build_map(GameObject* root) {
    GameObject* o = reveal_root(root, "Map");
    engine::RectTransform* beams = make_beams(o);
    // The map's picture is the same for every location, so it is set here and the controller is
    // given only the name to fill in.
    engine::Image* map =
        MakeImage(o, "Picture", kCentre, kRevealCentre, {150, 150}, Color::White(), "Rewards/map");
    engine::Text* name = MakeText(map->gameObject(), "Name", "", kCentre, {0, -96}, {300, 34}, 24, pal::kGold,
                                  engine::FontStyle::Display);
    auto* c = o->AddComponent<game::LocationUpgradeController>();
    c->rewardRT = map->gameObject()->rectTransform();
    c->itemName = name;
    c->lightBeamsRT = beams;
    return c;
}

// The mark of a chest paid by an advert: a pennant that drops from above the top edge.
engine::RectTransform* build_ad_banner(GameObject* root) {
    // Its rod stays above the top edge once it has dropped.
    GameObject* banner = MakeUI(root, "AdBanner", {0.84f, 1}, game::RewardPanel::kAdBannerStart, {320, 320});
    // The starting offset comes from RewardPanel, so the layout and the panel's drop share one
    // value. The anchor puts the banner 84 hundredths of the way across the top edge.
    MakeImage(banner, "Pennant", kCentre, {0, 0}, {320, 320}, Color::White(), "Rewards/ad_banner");
    MakeText(banner, "Caption", "ADVERT", kCentre, {0, 10}, {220, 40}, 30, pal::kBone);
    MakeText(banner, "Word", "REWARD", kCentre, {0, -36}, {220, 50}, 38, pal::kGold,
             engine::FontStyle::Display);
    return banner->rectTransform();
}

}  // namespace

game::RewardPanel* BuildRewardPanel(GameObject* overlay) {
    GameObject* root = MakeUI(overlay, "RewardPanel", kCentre, {0, 0}, engine::Canvas::kReferenceSize);
    // Laid out hidden: clear, and letting every touch through until a chest is shown.
    auto* cg = root->AddComponent<engine::CanvasGroup>();
    // Both flags are needed: one stops the controls from reacting, the other lets touches pass to
    // the screens beneath.
    cg->interactable = false;
    cg->blocksRaycasts = false;
    // The backdrop is the tap control: a tap anywhere opens the chest, the next one goes on.
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->color = pal::kNight;
    backdrop->raycastTarget = true;

    // The first child also carries the panel's tweens.
    MakeImage(root, "Gate", kCentre, {0, -80}, {1060, 1060}, Color::White(), "Battle/dungeon");
    MakeText(root, "Title", "TREASURE", kCentre, {0, 800}, {900, 130}, 96, pal::kGold,
             engine::FontStyle::Display);

    // With the pivot moved to the bottom edge, y -780 is where the chest stands, and it reaches up
    // to -340. The hint, centred at -870 and 64 high, ends 58 below it.
    engine::Image* chest = MakeImage(root, "Chest", kCentre, {0, -780}, {440, 440}, Color::White());
    chest->preserveAspect = true;
    // The chest rocks on its bottom edge.
    chest->gameObject()->rectTransform()->pivot = {0.5f, 0};

    game::NewItemController* newItem = build_new_item(root);
    game::UpgradeController* upgrade = build_upgrade(root);
    game::SpellRewardController* spell = build_spell(root);
    game::LocationUpgradeController* map = build_map(root);
    engine::RectTransform* adBanner = build_ad_banner(root);
    engine::Text* hint = MakeText(root, "Hint", "", kCentre, {0, -870}, {900, 64}, 46, pal::kAsh);

    // The chest image goes in through the constructor; the rest is set straight after, before a
    // tap can arrive.
    auto* panel = root->AddComponent<game::RewardPanel>(chest);
    panel->closedChest = engine::Resources::LoadSprite("Rewards/chest_closed");
    panel->openChest = engine::Resources::LoadSprite("Rewards/chest_open");
    panel->newItemReward = newItem;
    panel->itemUpgradeReward = upgrade;
    panel->spellReward = spell;
    panel->mapReward = map;
    panel->adRewardImage = adBanner;
    panel->tapHint = hint;
    // The button shares the root with the backdrop image, which is its touch surface. Opening and
    // going on both pass through OpenChest, so the panel itself must keep track of the stage it is
    // in.
    root->AddComponent<engine::Button>()->AddListener([panel] { panel->OpenChest(); });
    return panel;
}

}  // namespace scenes
