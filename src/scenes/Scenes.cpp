#include "scenes/Scenes.h"

#include "engine/core/SceneManager.h"
#include "game/core/ContentTables.h"
#include "game/services/SoundBook.h"
#include "scenes/game/GameScene.h"
#include "scenes/loader/LoaderScene.h"
#include "scenes/menu/MenuScene.h"

namespace scenes {

bool IsSceneName(const std::string& name) {
    return name == kLoaderScene || name == kMenuScene || name == kGameScene;
}

void RegisterScenes(const Services& services) {
    // The menu's backdrop is started with the loader, to be painted while the loader's frames run.
    engine::SceneManager::Register(kLoaderScene, 0, [services](engine::Scene& scene) {
        PrepareMenuScene();
        BuildLoaderScene(scene, services);
    });
    // The loader's bar follows the real work: the menu's backdrop is set to be made, the tables are
    // read and checked, then the menu is built. Sounds made on helper threads carry on behind the
    // menu (its music starts once it is made); made here, the menu's sounds come first, one a frame.
    engine::SceneManager::Register(kMenuScene, 1,
                                   [services](engine::Scene& scene) { BuildMenuScene(scene, services); },
                                   {[] { PrepareMenuScene(); }, [] { game::ContentTables::Get(); },
                                    [] { return game::SoundBook::MenuStartProgress(); }});
    engine::SceneManager::Register(kGameScene, 2,
                                   [services](engine::Scene& scene) { BuildGameScene(scene, services); });
}

}  // namespace scenes
