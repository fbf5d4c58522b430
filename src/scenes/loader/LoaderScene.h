#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// Builds the loader scene: the title over a loading bar that fills while `Menu` loads.
void BuildLoaderScene(engine::Scene& scene);

}  // namespace scenes
