#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// Builds the `Menu` scene: for now the title and a way into a battle.
void BuildMenuScene(engine::Scene& scene);

}  // namespace scenes
