#include "app/common/GameContent.h"

#include "app/common/ContentFolder.h"
#include "engine/render/ArtCatalog.h"
#include "game/core/ContentTables.h"
#include "game/menu_scene/MenuHandler.h"

namespace app {

GameContent GameContent::Load() {
    GameContent c;
    c.folder = ContentFolder::Find();
    game::ContentTables::SetContentDir(c.folder);
    engine::ArtCatalog::Load(c.folder + "/art");
    game::ContentTables::Get();
    c.stories = clients::StoryScript::Load(c.folder + "/stories.json", {game::MenuHandler::kStoryToMapCall,
                                                                        game::MenuHandler::kStoryToGameCall});
    return c;
}

}  // namespace app
