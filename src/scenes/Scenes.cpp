#include "scenes/Scenes.h"

#include "engine/core/SceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/LoaderScene.h"
#include "scenes/MenuScene.h"

namespace scenes {

void RegisterScenes() {
    engine::SceneManager::Register(kLoaderScene, 0, BuildLoaderScene);
    engine::SceneManager::Register(kMenuScene, 1, BuildMenuScene);
    engine::SceneManager::Register(kGameScene, 2, BuildGameScene);
}

}  // namespace scenes
