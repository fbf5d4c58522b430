#include "game/menu_scene/LoadWarningNotice.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPreferences.h"

namespace game {

namespace {

void set_shown(engine::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->alpha = shown ? 1.f : 0.f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

}  // namespace

void LoadWarningNotice::Start() {
    const PlayerPreferences* pp = PlayerPreferences::pp;
    const bool show = pp && pp->loadWarning && !pp->loadWarningDismissed;
    if (show && message) message->text = pp->loadWarningText;
    set_shown(group, show);
}

void LoadWarningNotice::Dismiss() {
    if (PlayerPreferences::pp) PlayerPreferences::pp->loadWarningDismissed = true;
    set_shown(group, false);
}

bool LoadWarningNotice::isShown() const {
    return group && group->alpha > 0 && group->blocksRaycasts;
}

}  // namespace game
