/*
 * Turns the state of the screen into the one step a press of Back takes; it only returns the step,
 * and carrying it out is left to the caller. Screens that ignore Back are checked first, then a
 * running switch, then an open dialog, then the screen's own step.
 */
#include "game/core/BackStep.h"

namespace game {

BackStep WhatBackDoes(const BackState& state) {
    switch (state.screen) {
        // A battle is never left by a key, and the rest play out by themselves.
        case BackScreen::Elsewhere:
        case BackScreen::TitleCard:
        case BackScreen::Chest:
        case BackScreen::Battle:
        case BackScreen::Result:
        case BackScreen::LevelUp:
            return BackStep::Nothing;
        default:
            break;
    }
    // A fade outranks a dialog: with LeaveGame open over MainMenu this gives Nothing, and
    // CloseDialog once the switch is over.
    if (state.switching) return BackStep::Nothing;
    if (state.dialog != BackDialog::None) return BackStep::CloseDialog;
    switch (state.screen) {
        case BackScreen::MainMenu:
            return BackStep::AskToLeaveGame;
        case BackScreen::Map:
            return BackStep::MapToMenu;
        case BackScreen::SideView:
            return BackStep::CloseSideView;
        case BackScreen::Story:
            return BackStep::StoryToMap;
        case BackScreen::Room:
            return BackStep::AskToLeavePlace;
        default:
            return BackStep::Nothing;
    }
}

const char* NameOf(BackStep step) {
    switch (step) {
        case BackStep::Nothing:
            return "Nothing";
        case BackStep::CloseDialog:
            return "CloseDialog";
        case BackStep::AskToLeaveGame:
            return "AskToLeaveGame";
        case BackStep::CloseSideView:
            return "CloseSideView";
        case BackStep::StoryToMap:
            return "StoryToMap";
        case BackStep::MapToMenu:
            return "MapToMenu";
        case BackStep::AskToLeavePlace:
            return "AskToLeavePlace";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new step lacks a name.
    return "?";
}

}  // namespace game
