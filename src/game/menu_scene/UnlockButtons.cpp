/*
 * Writes location progress straight into the profile, saves it, lets the achievements look at the
 * result and updates the label. IDs below 8 set a whole range, while higher ones flip a single
 * location.
 */
#include "game/menu_scene/UnlockButtons.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/achievements/AchievementHandler.h"
#include "game/core/PlayerPreferences.h"

namespace game {

namespace {

void set_progress(LocationData& data, bool unlocked, int defeated) {
    // The other fields, such as storyPlayed and maxEnemyDefeatedIndex, keep their values.
    data.locationUnlocked = unlocked;
    data.enemyDefeated.fill(defeated);
}

}  // namespace

void UnlockButtons::UnlockLocation(int locID) {
    PlayerPreferences& pp = *PlayerPreferences::pp;
    bool state = true;
    if (locID < 8) {
        // Location 9 is left as it is.
        for (int i = 0; i <= 8; ++i) set_progress(pp.locationData[static_cast<std::size_t>(i)], false, 0);
        // Runs after the clearing loop, which covers the same entries: for locID 3, locations 0 to
        // 3 end up open and 4 to 8 closed.
        for (int i = 0; i <= locID; ++i) set_progress(pp.locationData[static_cast<std::size_t>(i)], true, 1);
    } else {
        LocationData& data = pp.locationData[static_cast<std::size_t>(locID)];
        data.locationUnlocked = !data.locationUnlocked;
        state = data.locationUnlocked;
    }
    pp.SaveData();
    // Opening locations this way counts for the unlock quests as any other opening does.
    if (AchievementHandler::ah) AchievementHandler::ah->LocationUnlockAchievements();
    SetLocationText(locID, state);
}

void UnlockButtons::SetLocationText(int locID, bool unlocked) {
    if (!locationText) return;
    // The label counts from 1, so ID 0 reads "Location 1".
    const std::string number = std::to_string(locID + 1);
    if (locID < 8)
        locationText->text = "Location " + number + " and lower is unlocked";
    else
        locationText->text = "Location " + number + " is " + (unlocked ? "unlocked" : "locked");
}

}  // namespace game
