/*
 * Polls two sources of load problems, the profile's flag and the list in FileNotices, and joins
 * whatever is still unseen into one text. Each frame that text is compared with the one last put
 * on screen, so the view is touched only on a change. Dismissing reports both sources as seen and
 * hides the view at once.
 */
#include "game/menu_scene/LoadWarningNotice.h"

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/FileNotices.h"
#include "game/core/LocalOptions.h"
#include "game/core/PlayerPreferences.h"

namespace game {

void LoadWarningNotice::Start() {
    // The options are read when first asked for; the menu asks now, so their warning comes here.
    LocalOptions::Get();
    shown_.clear();
    if (group) group->SetShown(false);
    Refresh();
}

void LoadWarningNotice::Update() {
    Refresh();
}

std::string LoadWarningNotice::Unseen() {
    std::string text;
    auto add = [&](const std::string& paragraph) { text += (text.empty() ? "" : "\n\n") + paragraph; };
    const PlayerPreferences* pp = PlayerPreferences::pp;
    if (pp && pp->loadWarning && !pp->loadWarningDismissed) add(pp->loadWarningText);
    const std::vector<std::string>& others = FileNotices::LoadProblems();
    // Starts at the count already seen: with three problems of which two were seen, only others[2]
    // is added.
    for (std::size_t i = FileNotices::loadProblemsSeen(); i < others.size(); ++i) add(others[i]);
    return text;
}

void LoadWarningNotice::Refresh() {
    const std::string text = Unseen();
    if (text == shown_) return;
    shown_ = text;
    // The old words stay when the text turns empty, since the group is then hidden anyway.
    if (message && !text.empty()) message->text = text;
    if (group) group->SetShown(!text.empty());
}

void LoadWarningNotice::Dismiss() {
    if (PlayerPreferences::pp) PlayerPreferences::pp->loadWarningDismissed = true;
    FileNotices::SeeLoadProblems();
    // Empty shown_ equals an empty Unseen(), so the next Refresh leaves the group hidden unless
    // something is still to be told.
    shown_.clear();
    if (group) group->SetShown(false);
}

bool LoadWarningNotice::isShown() const {
    return group && group->alpha > 0 && group->blocksRaycasts;
}

}  // namespace game
