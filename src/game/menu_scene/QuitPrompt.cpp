/*
 * Hands a yes over to the menu's ExitGame, or only logs a warning when no menu is set.
 */
#include "game/menu_scene/QuitPrompt.h"

#include "engine/core/Log.h"
#include "game/menu_scene/MenuHandler.h"

namespace game {

void QuitPrompt::OnYes() {
    if (!menu) {
        engine::Log::Warning("QuitPrompt: no menu to leave the game through");
        return;
    }
    menu->ExitGame();
}

}  // namespace game
