#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// Builds the `Game` scene: the location visit with its panels and the battle board.
void BuildGameScene(engine::Scene& scene);

}  // namespace scenes
