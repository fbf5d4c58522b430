#include "game/game_scene/LeavePrompt.h"

#include "engine/core/Log.h"
#include "game/game_scene/GameUIManager.h"
#include "game/services/AudioHandler.h"

namespace game {

void LeavePrompt::OnYes() {
    if (!GameUIManager::Instance) {
        engine::Log::Info("No visit to leave");
        return;
    }
    // Leaving asks the menu's theme back itself: the way out to the first scene asks for none,
    // and the menu would go on playing the dungeon's.
    PlayMusic(E_ThemeMusic::Menu);
    GameUIManager::Instance->YouLost();
}

}  // namespace game
