/*
 * Builds a small object tree by hand and keeps raw pointers to the parts a test reads or changes.
 * The helper functions create a child object and put one component on it, and the BattleRig
 * constructor calls them from top to bottom, so the order of calls is also the order of the
 * children. Links between components are public fields, set once both ends exist. The board comes
 * last because the enemy and both menus need a pointer to it. The two predicates at the end judge
 * a panel by its canvas group alone.
 */
#pragma once
// A bare battle screen for tests: the profile, the two combatants, the battle panel, the two
// menus and a board controller without tiles, wired as the Game scene wires them.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ActionPanel.h"
#include "game/battle/BloodSplatterEnemy.h"
#include "game/battle/BloodSplatterSmall.h"
#include "game/battle/Enemy.h"
#include "game/battle/HealthBarManager.h"
#include "game/battle/ItemPanel.h"
#include "game/battle/MainGameManager.h"
#include "game/battle/Player.h"
#include "game/board/GameBoardManager.h"
#include "game/core/PlayerPreferences.h"
#include "game/game_scene/MainGamePanel.h"

namespace battletest {

using engine::GameObject;

// The parent comes first here, while CreateUI takes the name first.
inline GameObject* UI(GameObject* parent, const std::string& name) {
    return GameObject::CreateUI(name, parent);
}
// Returns the component, not the object; callers that need the object go back through
// gameObject().
inline engine::Image* ImageOn(GameObject* parent, const std::string& name) {
    return UI(parent, name)->AddComponent<engine::Image>();
}
inline engine::Text* TextOn(GameObject* parent, const std::string& name) {
    return UI(parent, name)->AddComponent<engine::Text>();
}

// Background, filled bar, label: the order the bar expects.
inline game::HealthBarManager* MakeBar(GameObject* parent, game::E_PlayerType type) {
    GameObject* bar = UI(parent, "Bar");
    ImageOn(bar, "Background");
    GameObject* fill = UI(bar, "Fill");
    fill->AddComponent<engine::Image>();
    // The fill starts at the full BAR_WIDTH, so the bar shows full before any health is set.
    fill->rectTransform()->sizeDelta = {game::HealthBarManager::BAR_WIDTH, 30};
    TextOn(bar, "Label");
    // Added last, when all three children are in place.
    return bar->AddComponent<game::HealthBarManager>(type);
}

// Holds plain pointers and has no destructor, so the rig must not be used after its scene has
// destroyed the objects.
struct BattleRig {
    GameObject* canvas = nullptr;
    game::PlayerPreferences* pp = nullptr;
    game::Player* player = nullptr;
    game::Enemy* enemy = nullptr;
    game::BloodSplatterSmall* drop = nullptr;
    game::BloodSplatterEnemy* splatter = nullptr;
    game::MainGamePanel* panel = nullptr;
    game::ActionPanel* actionPanel = nullptr;
    game::ItemPanel* itemPanel = nullptr;
    game::MainGameManager* menu = nullptr;
    game::GameBoardManager* board = nullptr;
    engine::Text* damageLabel = nullptr;
    engine::Text* playerDamageLabel = nullptr;
    engine::Text* creatureName = nullptr;
    engine::Text* attackText = nullptr;
    engine::Image* attackIcon = nullptr;

    explicit BattleRig(engine::Scene& scene) {
        pp = scene.NewObject("PlayerPreferences", nullptr, false)->AddComponent<game::PlayerPreferences>();
        canvas = scene.NewObject("Canvas", nullptr, true);
        canvas->AddComponent<engine::Canvas>();

        GameObject* playerObj = UI(canvas, "Player");
        TextOn(playerObj, "Name");
        MakeBar(playerObj, game::E_PlayerType::Player);
        GameObject* dropHolder = UI(playerObj, "Drop");
        ImageOn(dropHolder, "Picture");
        drop = dropHolder->AddComponent<game::BloodSplatterSmall>();
        playerDamageLabel = TextOn(playerObj, "Damage");
        playerDamageLabel->gameObject()->rectTransform()->anchoredPosition = {150, 70};
        player = playerObj->AddComponent<game::Player>();
        // Both fields are filled in after AddComponent returns, so the constructor of Player can't
        // see them.
        player->bloodSplatter = drop;
        player->dmgTextRT = playerDamageLabel->gameObject()->rectTransform();

        // The two battle panels start out of reach, as the scene lays them out.
        GameObject* top = UI(canvas, "Top");
        GameObject* bot = UI(canvas, "Bottom");
        for (GameObject* p : {top, bot}) {
            // Only input is switched off here. The alpha keeps its default, so don't take this for
            // the state IsHidden asks for.
            auto* cg = p->AddComponent<engine::CanvasGroup>();
            cg->interactable = false;
            cg->blocksRaycasts = false;
        }

        GameObject* creature = UI(canvas, "Creature");
        // Name must stay child 0 and Picture child 1: the panel below takes its picture through
        // creature->child(1).
        creatureName = TextOn(creature, "Name");
        creatureName->color = {0.9f, 0.8f, 0.6f, 1};
        ImageOn(creature, "Picture");
        engine::Image* blood1 = ImageOn(creature, "Blood1");
        engine::Image* blood2 = ImageOn(creature, "Blood2");
        damageLabel = TextOn(creature, "Damage");
        // The sprite list is empty, so the splatter has two images to work with but no pictures to
        // put on them.
        splatter = creature->AddComponent<game::BloodSplatterEnemy>(blood1, blood2,
                                                                    std::vector<const engine::Sprite*>{});
        enemy = creature->AddComponent<game::Enemy>();
        // The enemy's bar hangs under Top and not under the creature, so it is linked by hand; the
        // player's bar is a child of the player.
        enemy->health = MakeBar(top, game::E_PlayerType::Enemy);
        enemy->dmgTextRT = damageLabel->gameObject()->rectTransform();

        attackIcon = ImageOn(canvas, "AttackIcon");
        attackText = TextOn(canvas, "Attack");
        attackText->color = {1, 0.5f, 0.4f, 1};
        GameObject* panelObj = UI(canvas, "Panel");
        // The picture, name, attack icon and attack text are constructor arguments; everything
        // else the panel uses is assigned below.
        panel = panelObj->AddComponent<game::MainGamePanel>(creature->child(1)->rectTransform(), creatureName,
                                                            attackIcon, attackText);
        panel->topPanel = top->rectTransform();
        panel->botPanel = bot->rectTransform();
        panel->enemy = enemy;
        panel->potion = UI(bot, "Potion");
        panel->flask = UI(bot, "Flask");
        panel->scroll = UI(bot, "Scroll");
        panel->annihilate = UI(bot, "Annihilate");
        panel->xp = TextOn(bot, "Score");
        panel->level = TextOn(bot, "Level");

        GameObject* actionObj = UI(canvas, "ActionPanel");
        // The canvas group goes on before the panel component, here and on the item panel, so it
        // is already there when the component is created.
        actionObj->AddComponent<engine::CanvasGroup>();
        actionPanel = actionObj->AddComponent<game::ActionPanel>();
        actionPanel->actionImage = ImageOn(actionObj, "Picture");
        actionPanel->actionText = TextOn(actionObj, "Title");
        actionPanel->actionDescText = TextOn(actionObj, "Description");
        actionPanel->actionUseText = TextOn(actionObj, "Question");

        GameObject* itemObj = UI(canvas, "ItemPanel");
        itemObj->AddComponent<engine::CanvasGroup>();
        itemPanel = itemObj->AddComponent<game::ItemPanel>();
        itemPanel->itemLevelBarTR = UI(itemObj, "LevelBar")->rectTransform();
        itemPanel->itemName = TextOn(itemObj, "Name");
        itemPanel->itemDescription = TextOn(itemObj, "Description");
        itemPanel->itemImage = ImageOn(itemObj, "Picture");
        itemPanel->itemClass = ImageOn(itemObj, "Class");
        // The small icons and the two level labels sit under Bottom, outside the item panel, so
        // the item panel's canvas group does not affect them.
        itemPanel->smallWeaponIcon = ImageOn(bot, "WeaponIcon");
        itemPanel->smallShieldIcon = ImageOn(bot, "ShieldIcon");
        itemPanel->weaponLevel = TextOn(bot, "WeaponLevel");
        itemPanel->shieldLevel = TextOn(bot, "ShieldLevel");

        menu = scene.NewObject("MainGameManager", nullptr, false)->AddComponent<game::MainGameManager>();
        menu->actionPanel = actionPanel;
        menu->itemPanel = itemPanel;

        board = scene.NewObject("Board", nullptr, false)->AddComponent<game::GameBoardManager>();
        board->player = player;
        board->enemy = enemy;
        // Enemy and board point at each other, so one of the two links has to wait until both
        // exist.
        enemy->board = board;
        actionPanel->board = board;
        menu->board = board;
    }
};

// The comparison is exact: an alpha of 0.99 is not shown yet, so let a fade finish before asking.
inline bool IsShown(const engine::CanvasGroup* cg) {
    return cg->alpha == 1 && cg->interactable && cg->blocksRaycasts;
}
// Not the opposite of IsShown. A panel at alpha 0.5 is neither, and so is one at alpha 0 that
// still blocks clicks.
inline bool IsHidden(const engine::CanvasGroup* cg) {
    return cg->alpha == 0 && !cg->interactable && !cg->blocksRaycasts;
}

}  // namespace battletest
