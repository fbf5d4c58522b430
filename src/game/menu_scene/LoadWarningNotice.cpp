/*
 * Start takes the decision to show the notice once, from the profile's flags, and Dismiss writes
 * the answer back to the profile, so a later Start with the same profile keeps the notice hidden.
 */
#include "game/menu_scene/LoadWarningNotice.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPreferences.h"

namespace game {

void LoadWarningNotice::Start() {
    const PlayerPreferences* pp = PlayerPreferences::pp;
    const bool show = pp && pp->loadWarning && !pp->loadWarningDismissed;
    if (show && message) message->text = pp->loadWarningText;
    if (group) group->SetShown(show);
}

void LoadWarningNotice::Dismiss() {
    if (PlayerPreferences::pp) PlayerPreferences::pp->loadWarningDismissed = true;
    if (group) group->SetShown(false);
}

bool LoadWarningNotice::isShown() const {
    return group && group->alpha > 0 && group->blocksRaycasts;
}

}  // namespace game
