#pragma once

namespace engine {
class Scene;
}

namespace scenes {

struct Services;

// The Game scene: one location visit, battles on the board between the creature at the top
// and the player's numbers and spells at the bottom.
void BuildGameScene(engine::Scene& scene, const Services& services);

}  // namespace scenes
