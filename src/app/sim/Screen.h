#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace app::sim {

// What a player sees on the screen: which scene is up, which views and panels show, and which
// buttons a finger can reach now (shown, taking taps and not covered by anything else).
class Screen {
  public:
    static std::string SceneName();
    // An object of the active scene by its path from the roots, or nullptr.
    static engine::GameObject* Find(const std::string& path);
    // The first object named `name` below `root` (depth first), or nullptr.
    static engine::GameObject* FindBelow(engine::GameObject* root, const std::string& name);
    // A view or panel whose panel group is fully shown and takes taps.
    static bool Shown(const engine::GameObject* panel);
    static bool Shown(const std::string& path) { return Shown(Find(path)); }
    // A button that is switched on, interactable, visible and the topmost receiver at its centre.
    static bool Reachable(const engine::GameObject* button);
    // The centre of a UI control, or where a world object lies, on the canvas (y up).
    static engine::Vec2 CanvasPointOf(const engine::GameObject* object);
};

}  // namespace app::sim
