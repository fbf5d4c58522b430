/*
 * Builds the battle scene in code: services, background, board, the overlay with its panels, and
 * the managers that tie them together. The builders run in a fixed order, because later ones need
 * pointers from earlier ones and because objects made later in a canvas lie above their elder
 * siblings. Most components are first added and then get their links through public fields, so a
 * new field has to be filled here as well. Button presses go either to a manager's Instance,
 * looked up at the moment of the press, or to the panel that holds the button.
 */
#include "scenes/GameScene.h"

#include <string>
#include <vector>

#include "clients/game_services/GameServicesClient.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementHandler.h"
#include "game/battle/ActionPanel.h"
#include "game/battle/Enemy.h"
#include "game/battle/HealthBarManager.h"
#include "game/battle/ItemPanel.h"
#include "game/battle/MainGameManager.h"
#include "game/battle/Player.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"
#include "game/core/ContentTables.h"
#include "game/core/DBHandler.h"
#include "game/core/PlayerPreferences.h"
#include "game/game_scene/BloodSplatter.h"
#include "game/game_scene/BloodSplatterEnemy.h"
#include "game/game_scene/BloodSplatterSmall.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/MainGamePanel.h"
#include "game/game_scene/WinLooseHandler.h"
#include "game/services/AdHandler.h"
#include "game/services/AudioHandler.h"
#include "game/services/SoundBook.h"
#include "scenes/BoardTemplates.h"
#include "scenes/LeadingSpaceOffset.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/SpellStockLabel.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace pal = palette;

// The battle screen's layout on the 1080 x 1920 canvas.
constexpr float kBoardCentreY = 1000;   // canvas y of the board's centre
constexpr float kTopPanelHeight = 470;  // above the tiles
constexpr float kBotPanelHeight = 540;  // below the tiles
// Where the tiles of the largest board end: its five cells centred on the board's centre.
constexpr float kTilesHalfSpan = 2.5f * game::BoardTile::TILE_SIZE * game::kBoardScale * 100;
// Canvas y grows upwards from the bottom edge, so the lower end of the tiles is the centre minus
// the half span. The swipe strip and its guards are both placed from this value.
constexpr float kTilesBottom = kBoardCentreY - kTilesHalfSpan;
// The swipe strip lies right under the tiles, never on them, a thumb's breadth tall; it covers
// only the player's health row, which takes no presses.
constexpr float kSwipeHeight = 190;
// Measured from the panel's bottom edge to the middle of the row: 70 units tall, it spans 405 to
// 475 of the panel's 540.
constexpr float kPlayerRowY = 440;  // in the bottom panel
// Fractions of the parent's size with y upwards, used both as anchors and as pivots.
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kCentre{0.5f, 0.5f};

// Opaque on purpose: the software renderer blends a translucent full-width panel at several
// times the cost of copying it, and nothing behind these panels needs to show through.
constexpr Color kPanelFill{0.085f, 0.065f, 0.075f, 1};
constexpr Color kBronze{0.52f, 0.38f, 0.20f, 1};
constexpr Color kDimBronze{0.30f, 0.22f, 0.13f, 1};
constexpr Color kGold{0.85f, 0.70f, 0.36f, 1};
constexpr Color kShade{0, 0, 0, 0.74f};

// The position is the offset of the object's pivot from the anchor point in the parent. The pivot
// defaults to the centre; callers that line up or grow an object from an edge pass or set another
// one.
GameObject* MakeUI(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                   Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = GameObject::CreateUI(name, parent);
    o->rectTransform()->Set(anchor, position, size, pivot);
    return o;
}

// A framed panel: a bronze border around a dark fill. Returns the fill, which holds the content.
GameObject* MakeFrame(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                      Color fill = kPanelFill, float border = 6) {
    // The three images are nested, each centred in the one before. At size 920 and border 6 the
    // rim is 914 and the fill 908, which leaves 3 units of bronze and 3 of dim bronze on each
    // side. Children of the returned fill are therefore placed against the inner edge of the
    // frame, not the outer one.
    engine::Image* outer = MakeImage(parent, name, anchor, position, size, kBronze);
    engine::Image* rim = MakeImage(outer->gameObject(), "Rim", kCentre, {0, 0},
                                   {size.x - border, size.y - border}, kDimBronze);
    engine::Image* inner = MakeImage(rim->gameObject(), "Fill", kCentre, {0, 0},
                                     {size.x - 2 * border, size.y - 2 * border}, fill);
    return inner->gameObject();
}

// A button whose face is a picture.
engine::Button* MakeIconButton(GameObject* parent, const std::string& name, const std::string& sprite,
                               Vec2 anchor, Vec2 position, Vec2 size) {
    // The button sits on the picture's own object, so the picture itself has to take the presses.
    engine::Image* face = MakeImage(parent, name, anchor, position, size, Color::White(), sprite);
    face->raycastTarget = true;
    return face->gameObject()->AddComponent<engine::Button>();
}

// A health bar: background, filled part (growing from the left) and the "cur/max" label.
game::HealthBarManager* MakeHealthBar(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                                      game::E_PlayerType type) {
    // The fill's pivot is on its left edge, so a change of width moves only the right end. The
    // label is 180 wide and centred 100 units past the bar's right edge, which leaves a gap of 10.
    constexpr Vec2 kBar{game::HealthBarManager::BAR_WIDTH, 34};
    GameObject* bar = MakeUI(parent, name, anchor, position, kBar);
    MakeImage(bar, "Background", kCentre, {0, 0}, kBar, Color::White());
    MakeImage(bar, "Fill", {0, 0.5f}, {0, 0}, kBar, Color::White())->gameObject()->rectTransform()->pivot = {
        0, 0.5f};
    MakeText(bar, "Label", "", {1, 0.5f}, {100, 0}, {180, 50}, 40, Color::White(), engine::FontStyle::Body,
             engine::TextAlign::MiddleLeft);
    // The component is given only the type and no pointers to the three images and texts above, so
    // it is added once they exist; keep their names and order unless you have checked how it uses
    // them.
    return bar->AddComponent<game::HealthBarManager>(type);
}

void AddServices(engine::Scene& scene) {
    // Each service keeps the first copy made in the run; a later one removes itself.
    scene.NewObject("PlayerPreferences", nullptr, false)->AddComponent<game::PlayerPreferences>();
    GameObject* audio = scene.NewObject("AudioHandler", nullptr, false);
    // The sources go on the same object ahead of the handler, as many as the handler's own
    // constant asks for.
    for (int i = 0; i < game::AudioHandler::kSourceCount; ++i) audio->AddComponent<engine::AudioSource>();
    game::SoundBook::Shared().AssignTo(*audio->AddComponent<game::AudioHandler>());
    scene.NewObject("AchievementHandler", nullptr, false)->AddComponent<game::AchievementHandler>();
    scene.NewObject("AdHandler", nullptr, false)->AddComponent<game::AdHandler>();
    // The surviving advert service takes this scene's offer off the result screen on close.
    if (game::AdHandler::ah)
        game::AdHandler::ah->hideAdFlag = [] {
            // The service outlives the scene, so the callback looks the manager up when it runs
            // and holds no pointer to this scene's objects.
            if (game::GameUIManager::Instance) game::GameUIManager::Instance->HideAdFlag();
        };
    game::DBHandler* db = scene.NewObject("DBHandler", nullptr, false)->AddComponent<game::DBHandler>();
    game::ContentTables::Get().AssignTo(*db);
    scene.NewObject("Main Camera", nullptr, false)->AddComponent<engine::Camera>();
}

void BuildBackground(engine::Scene& scene) {
    // Backdrop, gate and well are made from back to front. The well is 960 wide over a gate of
    // 1060, so 50 units of the gate show on each side; both are centred on kBoardCentreY and have
    // to move with the board.
    GameObject* canvas = MakeCanvas(scene, "BackgroundCanvas", -10);
    MakeBackdrop(canvas, "Night", pal::kNight);
    // The gate's faintness is in its colour (art picks), not in a translucent draw.
    MakeImage(canvas, "Gate", {0.5f, 0}, {0, kBoardCentreY}, {1060, 1060}, Color::White(), "Battle/dungeon");
    // The well the board sits in.
    MakeFrame(canvas, "BoardWell", {0.5f, 0}, {0, kBoardCentreY}, {960, 960},
              Color{0.045f, 0.035f, 0.045f, 1}, 8);
}

// Pointers into the tree made by BuildBattlePanel, handed on to the item panel, the board manager
// and the UI manager. They own nothing: the objects belong to the scene.
struct Battle {
    game::MainGamePanel* panel = nullptr;
    game::Enemy* enemy = nullptr;
    game::Player* player = nullptr;
    engine::Image* creatureImage = nullptr;
    engine::Image* attackIcon = nullptr;
    engine::Text* attackText = nullptr;
    engine::Image* weaponIcon = nullptr;
    engine::Image* shieldIcon = nullptr;
    engine::Text* weaponLevel = nullptr;
    engine::Text* shieldLevel = nullptr;
};

// While a panel over the board is open, a swipe must not turn the board underneath it: the
// panel covers the swipe strip with an invisible guard, which blocks only while it shows.
void GuardSwipeStrip(GameObject* panelRoot) {
    // Panel roots are centred on the board.
    engine::Image* guard =
        MakeImage(panelRoot, "SwipeGuard", kCentre, {0, kTilesBottom - kSwipeHeight - kBoardCentreY},
                  {1080, kSwipeHeight}, Color::Clear());
    // With the pivot on the lower edge, the y above is the strip's bottom measured from the
    // board's centre. It matches the rectangle passed to BuildSwipeArea only while the panel root
    // is centred at kBoardCentreY; a panel placed elsewhere would shift its guard off the strip.
    guard->gameObject()->rectTransform()->pivot = {0.5f, 0};
    guard->raycastTarget = true;
}

// Creates the two sliding panels, then the creature and its attack value, and adds MainGamePanel
// to the root last, when the parts it is given exist. The returned pointers are what the other
// builders and BuildGameScene link up.
Battle BuildBattlePanel(GameObject* overlay) {
    Battle b;
    GameObject* root = MakeUI(overlay, "MainGamePanel", kCentre, {0, 0}, engine::Canvas::kReferenceSize);

    // Top panel: the creature's health. Starts pushed off the screen's top edge.
    GameObject* top =
        MakeUI(root, "TopPanel", kTop, {0, game::MainGamePanel::kPanelSlide}, {1080, kTopPanelHeight}, kTop);
    // The loop at the end of this function fetches this group from both panels and uses it
    // directly, so neither panel can go without one.
    top->AddComponent<engine::CanvasGroup>();
    MakeFrame(top, "Frame", kCentre, {0, 0}, {1080, kTopPanelHeight}, kPanelFill, 8);
    MakeImage(top, "HeartIcon", kBottom, {-330, 50}, {60, 60}, Color::White(), "Battle/creature_heart");
    game::HealthBarManager* enemyBar =
        MakeHealthBar(top, "CreatureHealth", kBottom, {-60, 50}, game::E_PlayerType::Enemy);

    // Bottom panel: the player, level, score, spells and equipment. Starts below the screen.
    GameObject* bot = MakeUI(root, "BotPanel", kBottom, {0, -game::MainGamePanel::kPanelSlide},
                             {1080, kBotPanelHeight}, kBottom);
    bot->AddComponent<engine::CanvasGroup>();
    MakeFrame(bot, "Frame", kCentre, {0, 0}, {1080, kBotPanelHeight}, kPanelFill, 8);

    GameObject* playerObj = MakeUI(bot, "Player", kBottom, {0, kPlayerRowY}, {1080, 70});
    MakeText(playerObj, "Name", "you", {0, 0.5f}, {120, 0}, {170, 70}, 52, pal::kBone,
             engine::FontStyle::Display);
    MakeHealthBar(playerObj, "PlayerHealth", kCentre, {-30, 0}, game::E_PlayerType::Player);
    // Made after the health bar and at the same position, so the drop lies over the bar. Its
    // picture starts with a clear colour and stays unseen until that colour is changed.
    GameObject* dropHolder = MakeUI(playerObj, "BloodDrop", kCentre, {-30, 0}, {120, 120});
    MakeImage(dropHolder, "Drop", kCentre, {0, 0}, {110, 110}, Color::Clear(), "Battle/drop");
    auto* drop = dropHolder->AddComponent<game::BloodSplatterSmall>();
    b.player = playerObj->AddComponent<game::Player>();
    b.player->bloodSplatter = drop;

    MakeImage(bot, "LevelIcon", {0, 0}, {110, 300}, {90, 90}, Color::White(), "Battle/level");
    engine::Text* level = MakeText(bot, "Level", "1", {0, 0}, {240, 300}, {160, 90}, 64, kGold,
                                   engine::FontStyle::Body, engine::TextAlign::MiddleLeft);
    MakeText(bot, "LevelCaption", "LEVEL", {0, 0}, {240, 250}, {160, 40}, 32, pal::kAsh,
             engine::FontStyle::Body, engine::TextAlign::MiddleLeft);
    MakeImage(bot, "ScoreIcon", {1, 0}, {-330, 300}, {90, 90}, Color::White(), "Battle/score");
    engine::Text* score = MakeText(bot, "Score", "0", {1, 0}, {-170, 300}, {200, 90}, 64, pal::kBone,
                                   engine::FontStyle::Body, engine::TextAlign::MiddleLeft);
    MakeText(bot, "ScoreCaption", "SCORE", {1, 0}, {-170, 250}, {200, 40}, 32, pal::kAsh,
             engine::FontStyle::Body, engine::TextAlign::MiddleLeft);

    // The spell buttons, each asking for the spell whose stock decides its visibility.
    struct Spell {
        const char* name;
        const char* sprite;
        game::E_ActionType action;
    };
    // The order matters: the index picks the stock shown by SpellStockLabel and the slot in
    // spellObjects, which is read below as potion, flask, scroll and annihilate. Reordering the
    // rows means changing those places too.
    const Spell spells[4] = {{"Potion", "Battle/potion", game::E_ActionType::Heal},
                             {"Flask", "Battle/shuffle", game::E_ActionType::ShuffleTiles},
                             {"Scroll", "Battle/summon", game::E_ActionType::AddTiles},
                             {"Annihilate", "Battle/annihilate", game::E_ActionType::Annihilation}};
    GameObject* spellObjects[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The centres fall at -255, -85, 85 and 255, symmetric about the middle; with buttons 150
        // wide this leaves gaps of 20.
        engine::Button* button = MakeIconButton(bot, spells[i].name, spells[i].sprite, kBottom,
                                                {-255.0f + 170.0f * i, 120}, {150, 150});
        // The stock on the button's upper right corner; the badge leaves with its button.
        GameObject* badge = MakeFrame(button->gameObject(), "Stock", {1, 1}, {-14, -14}, {58, 58},
                                      Color{0.10f, 0.07f, 0.07f, 1}, 4);
        engine::Text* count = MakeText(badge, "Count", "", kCentre, {0, 2}, {56, 56}, 38, kGold);
        badge->AddComponent<SpellStockLabel>(count, i);
        const game::E_ActionType action = spells[i].action;
        // The action is captured by value, because the table and the loop variable are gone by the
        // time the button is pressed.
        button->AddListener([action] {
            if (game::MainGameManager::Instance) game::MainGameManager::Instance->ShowActionMenu(action);
        });
        spellObjects[i] = button->gameObject();
    }

    // The equipped weapon and shield, opening the item panel.
    auto equipment = [&](const char* name, float x, game::E_Equipment item, engine::Image*& icon,
                         engine::Text*& lvl) {
        // The sign of x also chooses the side: 85 hangs the frame from the left edge and -85 from
        // the right. At 136 wide, each frame keeps 17 units from the panel's edge.
        GameObject* frame = MakeFrame(bot, name, {x > 0 ? 0.0f : 1.0f, 0}, {x, 130}, {136, 136},
                                      Color{0.12f, 0.1f, 0.1f, 1}, 5);
        // icon and lvl are references to fields of b, so these assignments are how the item panel
        // later gets hold of the small icons and level texts.
        icon = MakeImage(frame, "Icon", kCentre, {0, 0}, {116, 116}, Color::White());
        icon->preserveAspect = true;
        icon->raycastTarget = true;
        icon->gameObject()->AddComponent<engine::Button>()->AddListener([item] {
            if (game::MainGameManager::Instance) game::MainGameManager::Instance->ShowEquippedItem(item);
        });
        // The level is a child of the panel, not of the frame, because it sits below it: the
        // frame's lower edge is at 130 - 68 = 62, and the text, centred at 40 and 44 tall, ends
        // there.
        lvl = MakeText(bot, std::string(name) + "Level", "0", {x > 0 ? 0.0f : 1.0f, 0}, {x, 40}, {136, 44},
                       34, kGold, engine::FontStyle::Body);
    };
    equipment("Weapon", 85.0f, game::E_Equipment::Sword, b.weaponIcon, b.weaponLevel);
    equipment("Shield", -85.0f, game::E_Equipment::Shield, b.shieldIcon, b.shieldLevel);

    // The creature: name (child 0) and picture (child 1) outside the sliding panels, so that the
    // picture stays when the panels leave.
    GameObject* creature = MakeUI(overlay, "Creature", kTop, {0, -250}, {1080, 300});
    engine::Text* name =
        MakeText(creature, "Name", "", kTop, {0, 50}, {1000, 80}, 60, pal::kBone, engine::FontStyle::Display);
    engine::Image* picture = MakeImage(creature, "Picture", kCentre, {0, 0}, {300, 300}, Color::White());
    picture->preserveAspect = true;
    // The splatters and the damage number come after the name and picture, which keeps those two
    // at child 0 and 1 and puts the blood over the picture. Both splatters start clear and so
    // unseen.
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
    // The creature's bar lives in the top panel, outside this object's children, so the link has
    // to be set by hand.
    b.enemy->health = enemyBar;
    b.enemy->dmgTextRT = damage->gameObject()->rectTransform();

    // The attack icon and value hang from the overlay like the creature, so they do not slide
    // along with the top panel.
    b.attackIcon = MakeImage(overlay, "CreatureAttackIcon", kTop, {250, -250}, {96, 96}, Color::White(),
                             "Battle/attack");
    b.attackText =
        MakeText(overlay, "CreatureAttack", "", kTop, {370, -250}, {150, 96}, 64,
                 Color{0.95f, 0.45f, 0.35f, 1}, engine::FontStyle::Body, engine::TextAlign::MiddleLeft);

    b.panel = root->AddComponent<game::MainGamePanel>(picture->gameObject()->rectTransform(), name,
                                                      b.attackIcon, b.attackText);
    b.panel->topPanel = top->rectTransform();
    b.panel->botPanel = bot->rectTransform();
    b.panel->enemy = b.enemy;
    // The indices follow the rows of the spells table above.
    b.panel->potion = spellObjects[0];
    b.panel->flask = spellObjects[1];
    b.panel->scroll = spellObjects[2];
    b.panel->annihilate = spellObjects[3];
    // Despite its name, the `xp` field gets the number above the SCORE caption.
    b.panel->xp = score;
    b.panel->level = level;
    // Read back from the panel, which received only the picture's transform; the line therefore
    // has to stay after the AddComponent call.
    b.creatureImage = b.panel->creatureImage;
    // Both panels start out of sight and untouchable.
    for (GameObject* p : {top, bot}) {
        // The panels begin shifted by kPanelSlide, and with both flags off their buttons take no
        // presses and block none meant for what lies beneath.
        auto* cg = p->GetComponent<engine::CanvasGroup>();
        cg->interactable = false;
        cg->blocksRaycasts = false;
    }

    return b;
}

// Needs the filled Battle, because the small equipment icons and level texts it links are in the
// bottom panel. The panel covers the board and is centred on it, as GuardSwipeStrip requires.
game::ItemPanel* BuildItemPanel(GameObject* overlay, const Battle& b) {
    GameObject* itemRoot = MakeUI(overlay, "ItemPanel", {0.5f, 0}, {0, kBoardCentreY}, {920, 920});
    itemRoot->AddComponent<engine::CanvasGroup>();
    GameObject* itemFrame = MakeFrame(itemRoot, "Frame", kCentre, {0, 0}, {920, 920});
    engine::Text* itemName =
        MakeText(itemFrame, "Name", "", kTop, {0, -75}, {800, 90}, 60, kGold, engine::FontStyle::Display);
    engine::Image* itemImage = MakeImage(itemFrame, "Picture", kCentre, {0, 175}, {250, 250}, Color::White());
    itemImage->preserveAspect = true;
    engine::Image* itemClass = MakeImage(itemFrame, "Class", kCentre, {250, 250}, {100, 100}, Color::White());
    itemClass->preserveAspect = true;
    engine::Text* itemDesc =
        MakeText(itemFrame, "Description", "", kCentre, {0, -55}, {780, 170}, 38, pal::kBone);
    MakeText(itemFrame, "LevelCaption", "LEVEL", kCentre, {0, -175}, {480, 40}, 28, pal::kAsh);
    MakeImage(itemFrame, "LevelBack", kCentre, {0, -220}, {492, 42}, kDimBronze);
    MakeImage(itemFrame, "LevelTrack", kCentre, {0, -220}, {480, 30}, Color{0.06f, 0.045f, 0.04f, 1});
    // The bar begins at the left end of the 480 wide track (-240 from the centre) with no width.
    // Its pivot is moved to the left edge, so setting a width from 0 to 480 fills the track
    // without moving the bar. The backing is 12 units larger each way, a rim of 6.
    engine::Image* levelFill = MakeImage(itemFrame, "LevelBar", {0.5f, 0.5f}, {-240, -220}, {0, 30}, kGold);
    levelFill->gameObject()->rectTransform()->pivot = {0, 0.5f};
    engine::Button* close =
        MakeButton(itemFrame, "Close", "CLOSE", kBottom, {0, 75}, {340, 100}, pal::kBlood, pal::kBone, 44);
    // Closing goes through the manager, the same way the equipment buttons open the panel, and
    // does nothing while there is no manager.
    close->AddListener([] {
        if (game::MainGameManager::Instance) game::MainGameManager::Instance->HideEquippedITem();
    });
    auto* itemPanel = itemRoot->AddComponent<game::ItemPanel>();
    itemPanel->itemLevelBarTR = levelFill->gameObject()->rectTransform();
    itemPanel->itemName = itemName;
    itemPanel->itemDescription = itemDesc;
    itemPanel->itemImage = itemImage;
    itemPanel->itemClass = itemClass;
    itemPanel->smallWeaponIcon = b.weaponIcon;
    itemPanel->smallShieldIcon = b.shieldIcon;
    itemPanel->weaponLevel = b.weaponLevel;
    itemPanel->shieldLevel = b.shieldLevel;
    GuardSwipeStrip(itemRoot);
    return itemPanel;
}

// Builds the question shown before a spell is used. Title, description, question and picture start
// without content; ActionPanel gets pointers to them along with one sprite per action.
game::ActionPanel* BuildActionPanel(GameObject* overlay) {
    GameObject* root = MakeUI(overlay, "ActionPanel", {0.5f, 0}, {0, kBoardCentreY}, {920, 920});
    root->AddComponent<engine::CanvasGroup>();
    GameObject* frame = MakeFrame(root, "Frame", kCentre, {0, 0}, {920, 920});
    engine::Image* image = MakeImage(frame, "Picture", kTop, {0, -190}, {220, 220}, Color::White());
    image->preserveAspect = true;
    engine::Text* title =
        MakeText(frame, "Title", "", kTop, {0, -350}, {800, 90}, 64, kGold, engine::FontStyle::Display);
    engine::Text* desc = MakeText(frame, "Description", "", kCentre, {0, -60}, {760, 170}, 40, pal::kBone);
    engine::Text* use = MakeText(frame, "Question", "", kCentre, {0, -190}, {760, 70}, 46, pal::kBone,
                                 engine::FontStyle::Display);
    engine::Button* yes = MakeButton(frame, "Yes", "YES", kBottom, {-190, 90}, {300, 110},
                                     Color{0.20f, 0.36f, 0.16f, 1}, pal::kBone, 48);
    engine::Button* no =
        MakeButton(frame, "No", "NO", kBottom, {190, 90}, {300, 110}, pal::kBlood, pal::kBone, 48);
    GuardSwipeStrip(root);
    auto* panel = root->AddComponent<game::ActionPanel>();
    panel->actionImage = image;
    panel->actionText = title;
    panel->actionDescText = desc;
    panel->actionUseText = use;
    // The same four pictures as on the spell buttons, so a changed sprite name has to be changed
    // in both places.
    panel->healSprite = engine::Resources::LoadSprite("Battle/potion");
    panel->ShuffleSprite = engine::Resources::LoadSprite("Battle/shuffle");
    panel->SpawnSprite = engine::Resources::LoadSprite("Battle/summon");
    panel->annihilateSprite = engine::Resources::LoadSprite("Battle/annihilate");
    // The raw pointer is fine to keep in the listeners because both buttons are descendants of the
    // object that carries the panel.
    yes->AddListener([panel] { panel->YesToAction(); });
    no->AddListener([panel] { panel->NoToAction(); });
    return panel;
}

game::WinLooseHandler* BuildResultScreen(GameObject* overlay) {
    GameObject* root = MakeUI(overlay, "WinLooseHandler", kCentre, {0, 0}, engine::Canvas::kReferenceSize);
    root->AddComponent<engine::CanvasGroup>();
    // Made first, so the shade lies behind everything else on the result screen while still
    // covering the board and the panels created earlier.
    engine::Image* shade = MakeBackdrop(root, "Shade", kShade);
    shade->raycastTarget = true;  // the board below takes no presses while the result shows

    // The strip hangs from the left edge and starts with no width; BloodSplatter is given 1080 by
    // 1400, the canvas width and the strip's own height. The splatter picture inside has its full
    // size from the start.
    GameObject* strip = MakeUI(root, "BloodStrip", {0, 0.5f}, {0, 0}, {0, 1400}, {0, 0.5f});
    strip->AddComponent<engine::Image>()->color = Color{0.16f, 0.02f, 0.03f, 0.55f};
    strip->GetComponent<engine::Image>()->raycastTarget = false;
    engine::Image* splat = MakeImage(strip, "Splatter", {0, 0.5f}, {0, 0}, {1080, 1238}, Color::White());
    splat->gameObject()->rectTransform()->pivot = {0, 0.5f};
    auto* splatter = strip->AddComponent<game::BloodSplatter>(1080.0f, 1400.0f);

    auto* h = root->AddComponent<game::WinLooseHandler>();
    h->bloodSplatterBig = splatter;
    h->winBloodSplatter = engine::Resources::LoadSprite("Battle/blood_win");
    h->looseBloodSplatter = engine::Resources::LoadSprite("Battle/blood_loose");
    // Both hooks read the static pointer on each call. Without an advert service the first answers
    // false and the second does nothing.
    h->isAdLoaded = [] { return game::AdHandler::ah && game::AdHandler::ah->IsAdLoaded(); };
    h->showAd = [](game::E_Equipment reward) {
        if (game::AdHandler::ah) game::AdHandler::ah->ShowAd(reward);
    };

    struct Line {
        float y;
        int size;
        engine::FontStyle font;
        Color color;
    };
    // One row per text, matched by index with the targets below, so rows have to be added or moved
    // in both arrays. y counts from the screen's centre, and each box is 24 units taller than its
    // font size, for example 134 for size 110.
    const Line lines[9] = {
        {640, 110, engine::FontStyle::Display, pal::kBone},
        {520, 96, engine::FontStyle::Display, pal::kBone},
        {410, 60, engine::FontStyle::Body, kGold},
        {270, 56, engine::FontStyle::Body, pal::kBone},
        {180, 48, engine::FontStyle::Body, pal::kBone},
        {40, 50, engine::FontStyle::Body, pal::kBone},
        {-40, 50, engine::FontStyle::Body, pal::kBone},
        {-120, 50, engine::FontStyle::Body, pal::kBone},
        {-240, 96, engine::FontStyle::Display, pal::kEmber},
    };
    // Addresses of the handler's pointer fields, so one loop can create each text and store it in
    // its field. The handler must already exist, which is why it is added before the texts.
    engine::Text** targets[9] = {&h->text1, &h->text2, &h->text3, &h->text4, &h->text5,
                                 &h->text6, &h->text7, &h->text8, &h->text9};
    for (int i = 0; i < 9; ++i) {
        *targets[i] = MakeText(root, "Text" + std::to_string(i + 1), "", kCentre, {0, lines[i].y},
                               {1000, lines[i].size + 24.0f}, lines[i].size, lines[i].color, lines[i].font);
        // The score line begins with twelve spaces.
        (*targets[i])->gameObject()->AddComponent<LeadingSpaceOffset>(*targets[i]);
    }

    h->progressBar = MakeUI(root, "Experience", kCentre, {0, -560}, {720, 110});
    MakeText(h->progressBar, "Caption", "EXPERIENCE", kTop, {0, -18}, {700, 40}, 30, pal::kAsh);
    MakeImage(h->progressBar, "Back", kBottom, {0, 27}, {700, 50}, kDimBronze);
    // The backing is 700 wide in a 720 wide parent and so begins at 10; the bar begins at 20,
    // leaving a margin of 10. A width of 680 would leave the same margin on the right. The left
    // pivot keeps the start in place as the width changes.
    engine::Image* fill = MakeImage(h->progressBar, "Fill", {0, 0}, {20, 27}, {0, 30}, kGold);
    fill->gameObject()->rectTransform()->pivot = {0, 0.5f};
    h->progressBarRT = fill->gameObject()->rectTransform();

    engine::Button* next =
        MakeButton(root, "Continue", "CONTINUE", kBottom, {0, 190}, {560, 140}, pal::kBlood, pal::kBone, 60);
    next->AddListener([] {
        if (game::GameUIManager::Instance) game::GameUIManager::Instance->WinLooseScreenContinue();
    });

    // The advert offer: rests beyond the lower right corner and flies in on an offer.
    GameObject* flag = MakeUI(root, "AdFlag", {1, 0}, h->adFlagOrigPos, {220, 380});
    engine::Image* banner =
        MakeImage(flag, "Banner", kCentre, {0, 0}, {220, 380}, Color::White(), "Battle/flag");
    banner->raycastTarget = true;
    // The banner takes the press for the whole flag; the texts made after it lie on top. Capturing
    // h is sound because the banner is a descendant of the handler's object.
    banner->gameObject()->AddComponent<engine::Button>()->AddListener([h] { h->ShowAd(); });
    h->adFlagText2 =
        MakeText(flag, "Verb", "", kCentre, {0, 90}, {210, 56}, 40, pal::kBone, engine::FontStyle::Display);
    h->adFlagText3 = MakeText(flag, "Article", "", kCentre, {0, 35}, {210, 50}, 34, pal::kBone);
    h->adFlagText =
        MakeText(flag, "Noun", "", kCentre, {0, -20}, {210, 56}, 44, kGold, engine::FontStyle::Display);
    MakeText(flag, "Hint", "watch", kCentre, {0, -90}, {210, 40}, 28, pal::kAsh);
    h->adFlag = flag->rectTransform();
    return h;
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
    AddServices(scene);
    BuildBackground(scene);

    GameObject* boardHolder = scene.NewObject("Board", nullptr, false);
    // The board sits 0.17 units below its holder's centre, at the rig's scale.
    const float holderY = (kBoardCentreY - 960) / 100.0f + 0.17f * game::kBoardScale;
    // Canvas y 1000 is 40 above the middle of the 1920 canvas, which is 0.4 world units at 100
    // canvas units each. Adding 0.17 times the scale cancels the board's own offset, so the tiles
    // line up with the well and the swipe strip.
    game::BoardRig rig = game::BuildBoardRig(boardHolder, {0, holderY, 0});

    GameObject* overlay = MakeCanvas(scene, "OverlayCanvas", 10);
    Battle battle = BuildBattlePanel(overlay);
    // The same strip that GuardSwipeStrip covers, here in canvas coordinates; both use
    // kTilesBottom and kSwipeHeight and have to stay in step.
    game::BuildSwipeArea(overlay, {0, kTilesBottom - kSwipeHeight, 1080, kSwipeHeight});
    // The panels over the board come after the strip, so that their guards lie above it.
    game::ItemPanel* itemPanel = BuildItemPanel(overlay, battle);
    game::ActionPanel* actionPanel = BuildActionPanel(overlay);
    // Built after the other overlay parts, so its shade covers the panels as well as the board.
    game::WinLooseHandler* result = BuildResultScreen(overlay);

    // The rig is made before the battle panel, so the board manager gets its player and enemy only
    // now.
    rig.manager->player = battle.player;
    rig.manager->enemy = battle.enemy;

    // The spell, equipment and close buttons made earlier reach this manager through its Instance
    // and do nothing until there is one.
    auto* menu = scene.NewObject("MainGameManager", nullptr, false)->AddComponent<game::MainGameManager>();
    menu->actionPanel = actionPanel;
    menu->itemPanel = itemPanel;

    auto* ui = scene.NewObject("GameUIManager", nullptr, false)->AddComponent<game::GameUIManager>();
    // The item panel is linked to both managers and has to be the same object in each.
    ui->mainGamePanel = battle.panel;
    ui->winLooseHandler = result;
    ui->itemPanel = itemPanel;
    ui->creatureImage = battle.creatureImage;
    ui->creatureImageAttack = battle.attackIcon;
    ui->creatureImageAttackText = battle.attackText;
}

}  // namespace scenes
