#pragma once

namespace game {

// What fills the screen, as far as the Back key is concerned.
enum class BackScreen {
    Elsewhere,  // a load, a scene change, anything not below
    MainMenu,
    Map,
    SideView,  // settings and credits, creatures, rules or quests over the main menu
    Story,
    TitleCard,
    Room,
    Chest,
    Battle,
    Result,
    LevelUp,
};

// A question or panel open over the screen; Back closes it before anything else.
enum class BackDialog {
    None,
    LeaveGame,         // "Leave the game?" over the main menu
    LeavePlace,        // "Leave this place?" over the room card
    DeveloperPanel,    // over the main menu
    Notice,            // the unreadable-save notice over the main menu
    AchievementsList,  // the game-services list over the quests
};

// Everything Back needs to know of the moment.
struct BackState {
    BackScreen screen = BackScreen::Elsewhere;
    BackDialog dialog = BackDialog::None;
    // Views are fading from one to another: a second switch would run beside the first.
    bool switching = false;
};

// What one press of Back does.
enum class BackStep {
    Nothing,
    CloseDialog,     // the open question or panel closes and the screen stays
    AskToLeaveGame,  // "Leave the game?" opens
    CloseSideView,   // back to the main menu
    StoryToMap,      // the story stops where it is, without its ending, and the map comes in
    MapToMenu,
    AskToLeavePlace,  // "Leave this place?" opens
};

// The one place that decides what Back means: one step back where that is safe, nothing in a
// battle or while something plays out (title card, chest, result, level-up, a load, a fade).
BackStep WhatBackDoes(const BackState& state);

// For logs and test names: "CloseDialog" and so on.
const char* NameOf(BackStep step);

}  // namespace game
