#pragma once

namespace engine {
class Scene;
}

namespace scenes {

struct Services;

// Builds the loader scene: the title over a loading bar that fills while `Menu` loads.
void BuildLoaderScene(engine::Scene& scene, const Services& services);

}  // namespace scenes
