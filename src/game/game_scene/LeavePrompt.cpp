#include "game/game_scene/LeavePrompt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/game_scene/GameUIManager.h"
#include "game/services/AudioHandler.h"

namespace game {

void LeavePrompt::Awake() {
    cg = gameObject()->GetComponent<engine::CanvasGroup>();
    SetShown(false);
}

void LeavePrompt::SetShown(bool shown) {
    if (cg) cg->SetShown(shown);
}

bool LeavePrompt::IsAsking() const {
    return cg && cg->alpha == 1.0f && cg->interactable;
}

void LeavePrompt::Ask() {
    SetShown(true);
}

void LeavePrompt::Yes() {
    SetShown(false);
    if (!GameUIManager::Instance) {
        engine::Log::Info("No visit to leave");
        return;
    }
    // Leaving asks the menu's theme back itself: the way out to the first scene asks for none,
    // and the menu would go on playing the dungeon's.
    PlayMusic(E_ThemeMusic::Menu);
    GameUIManager::Instance->YouLost();
}

void LeavePrompt::No() {
    SetShown(false);
}

}  // namespace game
