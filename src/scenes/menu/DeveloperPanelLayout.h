#pragma once
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {
class UnlockButtons;
}

namespace scenes {

// The developer panel's parts that the scene wires.
struct DeveloperPanel {
    engine::CanvasGroup* group = nullptr;
    game::UnlockButtons* unlock = nullptr;
    std::vector<engine::Button*> locations;  // by location index, already wired to UnlockLocation
    engine::Button* unlockAll = nullptr;
    engine::Button* close = nullptr;
};

// The developer panel over the main menu: one button per location (set progress up to it, or
// open and close the two further locations), one that opens every location, the report of the
// last change and a close button. Starts hidden.
DeveloperPanel BuildDeveloperPanel(engine::GameObject* canvas);

}  // namespace scenes
