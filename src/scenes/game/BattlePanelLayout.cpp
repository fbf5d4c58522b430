#include "scenes/game/BattlePanelLayout.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BloodSplatterEnemy.h"
#include "game/battle/BloodSplatterSmall.h"
#include "game/battle/Enemy.h"
#include "game/battle/HealthBarManager.h"
#include "game/battle/MainGameManager.h"
#include "game/battle/Player.h"
#include "game/battle/SpellStockLabel.h"
#include "game/game_scene/MainGamePanel.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/game/BoardLayout.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace pal = palette;

constexpr float kTopPanelHeight = 470;  // above the tiles
constexpr float kBotPanelHeight = 540;  // below the tiles
// The row is 70 high, so it spans 405 to 475 above the panel's bottom edge. The health outline in
// BattleHintsLayout.cpp covers 395 to 485 in fixed canvas numbers, so move the two together.
constexpr float kPlayerRowY = 440;      // in the bottom panel
constexpr Vec2 kStockBadge{86, 58};

// A health bar: background, filled part (growing from the left) and the "cur/max" label.
game::HealthBarManager* make_health_bar(GameObject* parent, const std::string& name, Vec2 anchor,
                                        Vec2 position, game::E_PlayerType type) {
    constexpr Vec2 kBar{game::HealthBarManager::BAR_WIDTH, 34};
    GameObject* bar = MakeUI(parent, name, anchor, position, kBar);
    MakeImage(bar, "Background", kCentre, {0, 0}, kBar, Color::White());
    MakeImage(bar, "Fill", {0, 0.5f}, {0, 0}, kBar, Color::White())->gameObject()->rectTransform()->pivot = {
        0, 0.5f};
    MakeText(bar, "Label", "", {1, 0.5f}, {100, 0}, {180, 50}, 40, Color::White(), engine::FontStyle::Body,
             engine::TextAlign::MiddleLeft);
    auto* health = bar->AddComponent<game::HealthBarManager>(type);
    // The preview of a dragged chain: a segment over the end of the fill, and its number after the
    // label. Both stay out of sight until a chain is dragged.
    engine::Image* segment = MakeImage(bar, "Preview", {0, 0.5f}, {0, 0}, {0, kBar.y}, Color::White());
    segment->gameObject()->rectTransform()->pivot = {0, 0.5f};
    segment->gameObject()->SetActive(false);
    health->previewBar = segment->gameObject()->rectTransform();
    health->previewText = MakeText(bar, "PreviewNumber", "", {1, 0.5f}, {225, 0}, {150, 60}, 50,
                                   Color::White(), engine::FontStyle::Body, engine::TextAlign::MiddleLeft);
    return health;
}

// The creature's health and attack. Starts pushed off the screen's top edge; the attack rides
// on the panel, so it never shows before the panel has come in.
GameObject* build_top_panel(GameObject* root, game::HealthBarManager*& enemyBar, BattlePanel& b) {
    GameObject* top =
        MakeUI(root, "TopPanel", kTop, {0, game::MainGamePanel::kPanelSlide}, {1080, kTopPanelHeight}, kTop);
    top->AddComponent<engine::CanvasGroup>();
    MakeFrame(top, "Frame", kCentre, {0, 0}, {1080, kTopPanelHeight}, pal::kPanelFill, 8);
    MakeImage(top, "HeartIcon", kBottom, {-330, 50}, {60, 60}, Color::White(), "Battle/creature_heart");
    enemyBar = make_health_bar(top, "CreatureHealth", kBottom, {-60, 50}, game::E_PlayerType::Enemy);
    b.attackIcon =
        MakeImage(top, "CreatureAttackIcon", kTop, {250, -250}, {96, 96}, Color::White(), "Battle/attack");
    b.attackText = MakeText(top, "CreatureAttack", "", kTop, {370, -250}, {150, 96}, 64, kCreatureAttackColor,
                            engine::FontStyle::Body, engine::TextAlign::MiddleLeft);
    return top;
}

// The player's name, health bar and blood drop.
game::Player* build_player_row(GameObject* bot) {
    GameObject* playerObj = MakeUI(bot, "Player", kBottom, {0, kPlayerRowY}, {1080, 70});
    MakeText(playerObj, "Name", "you", {0, 0.5f}, {120, 0}, {170, 70}, 52, pal::kBone,
             engine::FontStyle::Display);
    make_health_bar(playerObj, "PlayerHealth", kCentre, {-30, 0}, game::E_PlayerType::Player);
    GameObject* dropHolder = MakeUI(playerObj, "BloodDrop", kCentre, {-30, 0}, {120, 120});
    MakeImage(dropHolder, "Drop", kCentre, {0, 0}, {110, 110}, Color::Clear(), "Battle/drop");
    auto* drop = dropHolder->AddComponent<game::BloodSplatterSmall>();
    // The blow's number rises from above the name, on the left as the creature's does.
    engine::Text* damage = MakeText(playerObj, "DamageNumber", "", {0, 0.5f}, {150, 70}, {200, 90}, 72,
                                    Color{1, 0.82f, 0.3f, 1}, engine::FontStyle::Body);
    auto* player = playerObj->AddComponent<game::Player>();
    player->bloodSplatter = drop;
    player->dmgTextRT = damage->gameObject()->rectTransform();
    return player;
}

// The spell buttons, each asking for the spell whose stock decides its visibility.
void build_spell_buttons(GameObject* bot, GameObject* (&spellObjects)[4]) {
    struct Spell {
        const char* name;
        const char* sprite;
        game::E_ActionType action;
    };
    const Spell spells[4] = {{"Potion", "Battle/potion", game::E_ActionType::Heal},
                             {"Flask", "Battle/shuffle", game::E_ActionType::ShuffleTiles},
                             {"Scroll", "Battle/summon", game::E_ActionType::AddTiles},
                             {"Annihilate", "Battle/annihilate", game::E_ActionType::Annihilation}};
    for (int i = 0; i < 4; ++i) {
        engine::Button* button = MakeIconButton(bot, spells[i].name, spells[i].sprite, kBottom,
                                                {-255.0f + 170.0f * i, 120}, {150, 150});
        // The stock on the button's upper right corner; the badge leaves with its button. Wide
        // enough for three figures on one line (a figure is about half its font size).
        GameObject* badge = MakeFrame(button->gameObject(), "Stock", {1, 1}, {-22, -14}, kStockBadge,
                                      Color{0.10f, 0.07f, 0.07f, 1}, 4);
        engine::Text* count = MakeText(badge, "Count", "", kCentre, {0, 2},
                                       {kStockBadge.x - 6, kStockBadge.y - 2}, 36, pal::kGold);
        badge->AddComponent<game::SpellStockLabel>(count, i);
        const game::E_ActionType action = spells[i].action;
        button->AddListener([action] {
            if (game::MainGameManager::Instance) game::MainGameManager::Instance->ShowActionMenu(action);
        });
        spellObjects[i] = button->gameObject();
    }
}

// An equipped weapon or shield, opening the item panel; `x` > 0 from the left edge, else the right.
void build_equipment(GameObject* bot, const char* name, float x, game::E_Equipment item, engine::Image*& icon,
                     engine::Text*& lvl) {
    GameObject* frame =
        MakeFrame(bot, name, {x > 0 ? 0.0f : 1.0f, 0}, {x, 130}, {136, 136}, Color{0.12f, 0.1f, 0.1f, 1}, 5);
    icon = MakeImage(frame, "Icon", kCentre, {0, 0}, {116, 116}, Color::White());
    icon->preserveAspect = true;
    icon->raycastTarget = true;
    icon->gameObject()->AddComponent<engine::Button>()->AddListener([item] {
        if (game::MainGameManager::Instance) game::MainGameManager::Instance->ShowEquippedItem(item);
    });
    lvl = MakeText(bot, std::string(name) + "Level", "0", {x > 0 ? 0.0f : 1.0f, 0}, {x, 40}, {136, 44}, 34,
                   pal::kGold, engine::FontStyle::Body);
}

// The player, level, score, spells and equipment. Starts below the screen.
struct BotPanel {
    GameObject* root = nullptr;
    engine::Text* level = nullptr;
    engine::Text* score = nullptr;
    GameObject* spells[4] = {};
};

BotPanel build_bot_panel(GameObject* root, BattlePanel& b) {
    BotPanel p;
    GameObject* bot = MakeUI(root, "BotPanel", kBottom, {0, -game::MainGamePanel::kPanelSlide},
                             {1080, kBotPanelHeight}, kBottom);
    p.root = bot;
    bot->AddComponent<engine::CanvasGroup>();
    MakeFrame(bot, "Frame", kCentre, {0, 0}, {1080, kBotPanelHeight}, pal::kPanelFill, 8);

    MarkSwipeStrip(bot);
    b.player = build_player_row(bot);

    MakeImage(bot, "LevelIcon", {0, 0}, {110, 300}, {90, 90}, Color::White(), "Battle/level");
    p.level = MakeText(bot, "Level", "1", {0, 0}, {240, 300}, {160, 90}, 64, pal::kGold,
                       engine::FontStyle::Body, engine::TextAlign::MiddleLeft);
    MakeText(bot, "LevelCaption", "LEVEL", {0, 0}, {240, 250}, {160, 40}, 32, pal::kAsh,
             engine::FontStyle::Body, engine::TextAlign::MiddleLeft);
    MakeImage(bot, "ScoreIcon", {1, 0}, {-330, 300}, {90, 90}, Color::White(), "Battle/score");
    p.score = MakeText(bot, "Score", "0", {1, 0}, {-170, 300}, {200, 90}, 64, pal::kBone,
                       engine::FontStyle::Body, engine::TextAlign::MiddleLeft);
    MakeText(bot, "ScoreCaption", "SCORE", {1, 0}, {-170, 250}, {200, 40}, 32, pal::kAsh,
             engine::FontStyle::Body, engine::TextAlign::MiddleLeft);

    build_spell_buttons(bot, p.spells);
    build_equipment(bot, "Weapon", 85.0f, game::E_Equipment::Sword, b.weaponIcon, b.weaponLevel);
    build_equipment(bot, "Shield", -85.0f, game::E_Equipment::Shield, b.shieldIcon, b.shieldLevel);
    return p;
}

// The creature: name (child 0) and picture (child 1) outside the sliding panels, so that the
// picture stays when the panels leave. The name follows the top panel's slide (MainGamePanel).
struct Creature {
    engine::Text* name = nullptr;
    engine::Image* picture = nullptr;
};

Creature build_creature(GameObject* overlay, game::HealthBarManager* enemyBar, BattlePanel& b) {
    Creature c;
    GameObject* creature = MakeUI(overlay, "Creature", kTop, {0, -250}, {1080, 300});
    c.name =
        MakeText(creature, "Name", "", kTop, {0, 50}, {1000, 80}, 60, pal::kBone, engine::FontStyle::Display);
    c.picture = MakeImage(creature, "Picture", kCentre, {0, 0}, {300, 300}, Color::White());
    c.picture->preserveAspect = true;
    engine::Image* blood1 = MakeImage(creature, "Blood1", kCentre, {0, 0}, {260, 260}, Color::Clear());
    engine::Image* blood2 = MakeImage(creature, "Blood2", kCentre, {0, 0}, {220, 220}, Color::Clear());
    engine::Text* damage = MakeText(creature, "DamageNumber", "", kCentre, {-300, -50}, {240, 120}, 96,
                                    Color{1, 0.82f, 0.3f, 1}, engine::FontStyle::Body);
    creature->AddComponent<game::BloodSplatterEnemy>(
        blood1, blood2,
        std::vector<const engine::Sprite*>{engine::Resources::LoadSprite("Battle/splatter_1"),
                                           engine::Resources::LoadSprite("Battle/splatter_2"),
                                           engine::Resources::LoadSprite("Battle/splatter_3")});
    b.enemy = creature->AddComponent<game::Enemy>();
    b.enemy->health = enemyBar;
    b.enemy->dmgTextRT = damage->gameObject()->rectTransform();
    return c;
}

}  // namespace

BattlePanel BuildBattlePanel(GameObject* overlay) {
    BattlePanel b;
    GameObject* root = MakeUI(overlay, "MainGamePanel", kCentre, {0, 0}, engine::Canvas::kReferenceSize);
    game::HealthBarManager* enemyBar = nullptr;
    GameObject* top = build_top_panel(root, enemyBar, b);
    const BotPanel bot = build_bot_panel(root, b);
    const Creature creature = build_creature(overlay, enemyBar, b);

    b.panel = root->AddComponent<game::MainGamePanel>(creature.picture->gameObject()->rectTransform(),
                                                      creature.name, b.attackIcon, b.attackText);
    b.panel->topPanel = top->rectTransform();
    b.panel->botPanel = bot.root->rectTransform();
    b.panel->enemy = b.enemy;
    b.panel->potion = bot.spells[0];
    b.panel->flask = bot.spells[1];
    b.panel->scroll = bot.spells[2];
    b.panel->annihilate = bot.spells[3];
    b.panel->xp = bot.score;
    b.panel->level = bot.level;
    b.creatureImage = b.panel->creatureImage;
    // Messages over the middle of the board; presses go through to the tiles.
    constexpr Vec2 kNotice{900, 150};
    GameObject* notice =
        MakeUI(root, "Notice", kCentre, {0, kBoardCentreY - engine::Canvas::kReferenceSize.y / 2}, kNotice);
    auto* noticeGroup = AddGroup(notice, false);
    GameObject* plate = MakeFrame(notice, "Plate", kCentre, {0, 0}, kNotice, pal::kPanelFill, 6);
    b.panel->notice = noticeGroup;
    b.panel->noticeText =
        MakeText(plate, "Text", "", kCentre, {0, 0}, {kNotice.x - 40, kNotice.y - 20}, 44, pal::kBone);
    // Both panels start out of sight and untouchable.
    for (GameObject* p : {top, bot.root}) {
        auto* cg = p->GetComponent<engine::CanvasGroup>();
        cg->interactable = false;
        cg->blocksRaycasts = false;
    }
    return b;
}

}  // namespace scenes
