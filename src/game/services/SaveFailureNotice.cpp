/*
 * Compares the current unseen save problem with shown_ every frame and touches the notice only
 * when the text has changed.
 */
#include "game/services/SaveFailureNotice.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/FileNotices.h"

namespace game {

void SaveFailureNotice::Start() {
    shown_.clear();
    if (group) group->SetShown(false);
    Refresh();
}

void SaveFailureNotice::Update() {
    Refresh();
}

void SaveFailureNotice::Refresh() {
    const std::string text = FileNotices::UnseenSaveProblem();
    if (text == shown_) return;
    shown_ = text;
    // When the problem goes, the old words stay and only the group is hidden.
    if (message && !text.empty()) message->text = text;
    if (group) group->SetShown(!text.empty());
}

void SaveFailureNotice::Dismiss() {
    FileNotices::SeeSaveProblem();
    // Closes the notice at once rather than at the next Update.
    Refresh();
}

bool SaveFailureNotice::isShown() const {
    return group && group->alpha > 0 && group->blocksRaycasts;
}

}  // namespace game
