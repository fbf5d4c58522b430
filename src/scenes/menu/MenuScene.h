#pragma once

namespace engine {
class Scene;
}

namespace scenes {

struct Services;

// Builds the Menu scene: the long-lived services (the first scene that needs them makes them),
// the main menu, the world map, the four side views, the story view, the developer panel in a
// developer start, the notice of an unreadable save, and the menu controller that drives them.
void BuildMenuScene(engine::Scene& scene, const Services& services);

}  // namespace scenes
