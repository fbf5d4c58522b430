#pragma once
// The real scenes as a bench plays them: the art picks, a data folder of the bench's own and the
// local clients, registered with the scenes before the first boots.
#include <string>

#include "clients/adverts/LocalRewardedAdClient.h"
#include "clients/game_services/LocalGameServicesClient.h"
#include "clients/story/LocalStoryRunner.h"
#include "clients/story/StoryScript.h"
#include "engine/render/ArtCatalog.h"
#include "engine/runtime/Application.h"
#include "game/menu_scene/MenuHandler.h"
#include "scenes/Scenes.h"
#include "support/TempDir.h"

namespace bench {

struct LocalGame {
    explicit LocalGame(const char* name)
        : data(name),
          gameServices(clients::LocalGameServicesClient::DefaultFile(UseDataFolder(data))),
          stories(LoadStories()) {
        scenes::RegisterScenes({&adverts, &gameServices, &stories, false});
    }

    const testsupport::TempDir data;
    clients::LocalRewardedAdClient adverts;
    clients::LocalGameServicesClient gameServices;
    clients::LocalStoryRunner stories;

  private:
    static std::string UseDataFolder(const testsupport::TempDir& folder) {
        engine::Application::SetPersistentDataPath(folder.string());
        return folder.string();
    }
    // The stories name pictures of the art picks, so the picks come first.
    static clients::StoryScript LoadStories() {
        engine::ArtCatalog::Load(MURKDELVE_CONTENT_DIR "/art");
        return clients::StoryScript::Load(
            MURKDELVE_CONTENT_DIR "/stories.json",
            {game::MenuHandler::kStoryToMapCall, game::MenuHandler::kStoryToGameCall});
    }
};

}  // namespace bench
