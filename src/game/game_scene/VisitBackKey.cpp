/*
 * Polls for a Back press each frame and answers it from a fresh reading of the screen, so nothing
 * is remembered between presses. State builds that reading from the panels GameUIManager holds:
 * canvas group alpha for the ones that open over others, curPanel for the rest. Back passes it to
 * WhatBackDoes and acts on the answer only through the dungeon panel's leave prompt.
 */
#include "game/game_scene/VisitBackKey.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/IShowHideable.h"
#include "game/game_scene/DungeonPanel.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/LeavePrompt.h"
#include "game/game_scene/LocationPanel.h"
#include "game/game_scene/MainGamePanel.h"
#include "game/game_scene/WinLooseHandler.h"

namespace game {

namespace {

// The interface gives no way to the game object, so this casts across to Component. A null panel
// or one that is no component yields null, which both callers below take as not shown.
const engine::CanvasGroup* group_of(const IShowHideable* panel) {
    const auto* component = dynamic_cast<const engine::Component*>(panel);
    return component ? component->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
}

// Anything of the panel shows, fading in or out included.
bool showing(const IShowHideable* panel) {
    const engine::CanvasGroup* g = group_of(panel);
    return g && g->alpha > 0;
}

// Stricter than showing: a card still fading at alpha 0.6, or one at full alpha that takes no
// presses, fails, and State then leaves the screen at its default.
bool fully_shown(const IShowHideable* panel) {
    const engine::CanvasGroup* g = group_of(panel);
    return g && g->alpha == 1.0f && g->interactable;
}

LeavePrompt* leave_prompt(const GameUIManager& ui) {
    return ui.dungeonPanel ? ui.dungeonPanel->leavePrompt : nullptr;
}

}  // namespace

void VisitBackKey::Update() {
    if (engine::Input::GetBackDown()) Back();
}

BackState VisitBackKey::State() const {
    BackState state;
    const GameUIManager* ui = GameUIManager::Instance;
    if (!ui) return state;
    // The chest and the level-up open over the step that led to them, so they come first.
    if (showing(ui->rewardPanel))
        state.screen = BackScreen::Chest;
    else if (showing(ui->lvlUpPanel))
        state.screen = BackScreen::LevelUp;
    else if (showing(ui->winLooseHandler))
        state.screen = BackScreen::Result;
    else if (ui->curPanel && ui->curPanel == ui->locationPanel)
        state.screen = BackScreen::TitleCard;
    else if (ui->curPanel && ui->curPanel == ui->mainGamePanel)
        state.screen = BackScreen::Battle;
    else if (ui->curPanel && ui->curPanel == ui->dungeonPanel && fully_shown(ui->dungeonPanel))
        state.screen = BackScreen::Room;
    // Read whatever the screen turned out to be, so the dialog and the screen are reported
    // independently.
    const LeavePrompt* prompt = leave_prompt(*ui);
    if (prompt && prompt->IsAsking()) state.dialog = BackDialog::LeavePlace;
    return state;
}

void VisitBackKey::Back() {
    const BackState state = State();
    LeavePrompt* prompt = GameUIManager::Instance ? leave_prompt(*GameUIManager::Instance) : nullptr;
    // Both steps handled below act on the prompt, so without one there is nothing to carry out.
    if (!prompt) return;
    switch (WhatBackDoes(state)) {
        case BackStep::AskToLeavePlace:
            prompt->Ask();
            return;
        case BackStep::CloseDialog:
            // Back on the question is its no: the player stays in the room.
            prompt->No();
            return;
        default:
            return;
    }
}

}  // namespace game
