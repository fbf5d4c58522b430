#pragma once
// The real scenes as a bench plays them: the game's content and its local services, as the game
// starts them, over a data folder of the bench's own.
#include <nlohmann/json.hpp>

#include "app/common/GameContent.h"
#include "app/common/LocalServices.h"
#include "engine/runtime/Application.h"
#include "scenes/Scenes.h"
#include "support/TempDir.h"

namespace bench {

struct LocalGame {
    explicit LocalGame(const char* name)
        : data(name), local(nlohmann::json::object(), UseDataFolder(data), app::GameContent::Load().stories) {
        scenes::RegisterScenes(local.services());
    }

    clients::LocalStoryRunner& stories() { return local.stories(); }

    const testsupport::TempDir data;
    app::LocalServices local;

  private:
    static std::string UseDataFolder(const testsupport::TempDir& folder) {
        engine::Application::SetPersistentDataPath(folder.string());
        return folder.string();
    }
};

}  // namespace bench
