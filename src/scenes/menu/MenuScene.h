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

// Has the menu's largest picture (its full-screen backdrop) made ahead, while the loader runs, so
// that the menu's first frame does not wait for it.
void PrepareMenuScene();

}  // namespace scenes
