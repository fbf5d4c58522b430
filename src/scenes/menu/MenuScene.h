#pragma once

namespace engine {
class Scene;
}

namespace scenes {

struct Services;

// Builds the `Menu` scene: for now the title and a way into a battle.
void BuildMenuScene(engine::Scene& scene, const Services& services);

}  // namespace scenes
