#include "scenes/Scenes.h"

#include "engine/core/SceneManager.h"
#include "game/core/ContentTables.h"
#include "game/services/SoundBook.h"
#include "scenes/game/GameScene.h"
#include "scenes/loader/LoaderScene.h"
#include "scenes/menu/MenuScene.h"

namespace scenes {

void RegisterScenes() {
    engine::SceneManager::Register(kLoaderScene, 0, BuildLoaderScene);
    // The loader's bar follows the real work: the tables are read and checked, then every sound
    // is made, before the menu is built.
    engine::SceneManager::Register(kMenuScene, 1, BuildMenuScene,
                                   {[] { game::ContentTables::Get(); }, [] { game::SoundBook::Shared(); }});
    engine::SceneManager::Register(kGameScene, 2, BuildGameScene);
}

}  // namespace scenes
