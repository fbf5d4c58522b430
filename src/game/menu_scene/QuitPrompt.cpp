#include "game/menu_scene/QuitPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menu_scene/MenuHandler.h"

namespace game {

void QuitPrompt::Awake() {
    cg = gameObject()->GetComponent<engine::CanvasGroup>();
    SetShown(false);
}

void QuitPrompt::SetShown(bool shown) {
    if (cg) cg->SetShown(shown);
}

bool QuitPrompt::IsAsking() const {
    return cg && cg->alpha == 1.0f && cg->interactable;
}

void QuitPrompt::Ask() {
    SetShown(true);
}

void QuitPrompt::Yes() {
    SetShown(false);
    if (!menu) {
        engine::Log::Warning("QuitPrompt: no menu to leave the game through");
        return;
    }
    menu->ExitGame();
}

void QuitPrompt::No() {
    SetShown(false);
}

}  // namespace game
