/*
 * Drives the yes/no prompt shown before a spell or potion is used. SetAction stores the chosen
 * action and fills in the prompt, but does not open the panel; Show does that separately. Both
 * answers hide the panel and reset the stored action to None: yes first passes it to
 * MainGameManager, while no unlocks the board.
 */
#include "game/battle/ActionPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/IBattleBoard.h"
#include "game/battle/MainGameManager.h"

namespace game {

namespace {

void set_shown(engine::CanvasGroup* cg, bool shown) {
    if (cg) cg->SetShown(shown);
}

}  // namespace

// Looks up the group before hiding, because Show and Hide do nothing while cg is null.
void ActionPanel::Awake() {
    cg = gameObject()->GetComponent<engine::CanvasGroup>();
    Hide();
}

void ActionPanel::Initialise(GameData& /*gameData*/) {}

void ActionPanel::Show() {
    set_shown(cg, true);
}

void ActionPanel::Hide() {
    set_shown(cg, false);
}

void ActionPanel::SetAction(E_ActionType type) {
    actionType = type;
    const char* title = nullptr;
    const char* description = nullptr;
    const char* question = "Use this spell?";
    const engine::Sprite* picture = nullptr;
    switch (type) {
        case E_ActionType::Heal:
            title = "Heal 50% hp?";
            description = "Using this heath potion will restore half of your health.";
            question = "Use this potion?";
            picture = healSprite;
            break;
        case E_ActionType::AddTiles:
            title = "Spawn 6 tiles?";
            description = "Using this mana flask will spawn additional tiles on the board.";
            picture = SpawnSprite;
            break;
        case E_ActionType::ShuffleTiles:
            title = "Shuffle tiles?";
            description = "Using this magic scroll will shuffle all the tiles on your board.";
            picture = ShuffleSprite;
            break;
        case E_ActionType::Annihilation:
            title = "Annihilate";
            description = "Using this scroll will annihilate the least frequent color tiles on the board.";
            picture = annihilateSprite;
            break;
        // Leaves before the widgets are written, so they keep their previous content and the null
        // title never reaches a text assignment. actionType is already None by then.
        case E_ActionType::None:
            return;
    }
    if (actionText) actionText->text = title;
    if (actionDescText) actionDescText->text = description;
    if (actionUseText) actionUseText->text = question;
    if (actionImage) actionImage->sprite = picture;
}

void ActionPanel::YesToAction() {
    Hide();
    if (MainGameManager::Instance) MainGameManager::Instance->TakeAction(actionType);
    // Cleared only after TakeAction has received the value; clearing it earlier would pass None
    // instead of the confirmed action.
    actionType = E_ActionType::None;
}

void ActionPanel::NoToAction() {
    Hide();
    actionType = E_ActionType::None;
    if (board) board->SetLocked(false);
}

}  // namespace game
