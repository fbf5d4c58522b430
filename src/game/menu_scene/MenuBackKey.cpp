/*
 * Turns a press of Back into one step. State gathers the screen, the open dialog and any running
 * fade into a BackState without changing anything, WhatBackDoes picks the step from it, and Back
 * carries that step out through the menu, the prompt, the notice or the services client. Back
 * works on a single snapshot taken at its start.
 */
#include "game/menu_scene/MenuBackKey.h"

#include "clients/game_services/IGameServicesClient.h"
#include "clients/story/IStoryRunner.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/achievements/AchievementHandler.h"
#include "game/menu_scene/LoadWarningNotice.h"
#include "game/menu_scene/MenuHandler.h"
#include "game/menu_scene/QuitPrompt.h"

namespace game {

namespace {

bool shown(const engine::CanvasGroup* view) {
    return view && view->alpha == 1.0f && view->interactable;
}

// Null while there is no achievement handler, so State tests the result before using it.
clients::IGameServicesClient* game_services() {
    return AchievementHandler::ah ? AchievementHandler::ah->client : nullptr;
}

}  // namespace

void MenuBackKey::Update() {
    if (engine::Input::GetBackDown()) Back();
}

BackState MenuBackKey::State() const {
    BackState state;
    if (!menu) return state;
    // The first match wins. The story is asked about before the views because it runs over them,
    // and a view behind it may still be at full alpha.
    if (menu->flowchart && menu->flowchart->IsRunning())
        state.screen = BackScreen::Story;
    else if (shown(menu->credits) || shown(menu->gallery) || shown(menu->rules) || shown(menu->quests))
        state.screen = BackScreen::SideView;
    else if (shown(menu->main))
        state.screen = BackScreen::MainMenu;
    else if (shown(menu->map))
        state.screen = BackScreen::Map;

    const clients::IGameServicesClient* services = game_services();
    // Dialogs are looked for whatever the screen is, and only the first match is reported, so one
    // press closes one dialog, the quit question ahead of the rest.
    if (quitPrompt && quitPrompt->IsAsking())
        state.dialog = BackDialog::LeaveGame;
    else if (services && services->IsShowingAchievements())
        state.dialog = BackDialog::AchievementsList;
    else if (shown(developerPanel))
        state.dialog = BackDialog::DeveloperPanel;
    else if (notice && notice->isShown())
        state.dialog = BackDialog::Notice;
    // Kept apart from the screen, because in the middle of a fade no view may pass the shown test.
    state.switching = menu->IsSwitching();
    return state;
}

void MenuBackKey::Back() {
    const BackState state = State();
    switch (WhatBackDoes(state)) {
        case BackStep::Nothing:
        case BackStep::AskToLeavePlace:
            return;
        case BackStep::CloseDialog:
            // State names a dialog only after testing the pointer behind it, so the cases below
            // use those pointers without a test.
            switch (state.dialog) {
                case BackDialog::LeaveGame:
                    quitPrompt->No();
                    break;
                case BackDialog::AchievementsList:
                    game_services()->CloseAchievements();
                    break;
                case BackDialog::DeveloperPanel:
                    MenuHandler::HideCGImed(developerPanel);
                    break;
                case BackDialog::Notice:
                    notice->Dismiss();
                    break;
                case BackDialog::None:
                case BackDialog::LeavePlace:
                    break;
            }
            return;
        case BackStep::AskToLeaveGame:
            if (quitPrompt) quitPrompt->Ask();
            return;
        // State reports a side view for four views only, so quests is what remains once the other
        // three are ruled out.
        case BackStep::CloseSideView:
            // As the view's own back button does.
            if (shown(menu->credits))
                menu->HideSettings();
            else if (shown(menu->gallery))
                menu->HideGallery();
            else if (shown(menu->rules))
                menu->HideRules();
            else
                menu->HideQuests();
            return;
        case BackStep::StoryToMap:
            // Told or not, the player turned back: the map, not the story's own ending.
            menu->flowchart->Stop();
            // The same method the story's own ending call uses: the background image comes back
            // and the map fades in.
            menu->SwitchFromStoryToMap();
            return;
        case BackStep::MapToMenu:
            menu->SwitchFromMapToMenu();
            return;
    }
}

}  // namespace game
