/*
 * Shows and hides a question through its canvas group and hands a yes to the derived class.
 */
#include "game/core/YesNoPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void YesNoPrompt::Awake() {
    cg = gameObject()->GetComponent<engine::CanvasGroup>();
    SetShown(false);
}

void YesNoPrompt::SetShown(bool shown) {
    if (cg) cg->SetShown(shown);
}

bool YesNoPrompt::IsAsking() const {
    return cg && cg->alpha == 1.0f && cg->interactable;
}

void YesNoPrompt::Ask() {
    SetShown(true);
}

void YesNoPrompt::Yes() {
    // Closed before OnYes, so that an OnYes which asks again is not hidden afterwards.
    SetShown(false);
    OnYes();
}

void YesNoPrompt::No() {
    SetShown(false);
}

}  // namespace game
