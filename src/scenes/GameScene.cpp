#include "scenes/GameScene.h"

namespace scenes {

void BuildGameScene(engine::Scene&) {}

}  // namespace scenes
