#pragma once

namespace engine {
class Scene;
}

namespace game {
class SaveFailureNotice;
}

namespace scenes {

// The notice that says a save failed, on a canvas of its own above the scene's panels (below the
// achievements list); every scene has one. It holds the screen until its button is pressed, so
// that no tap meant for the game below closes it unread.
game::SaveFailureNotice* BuildSaveFailureNotice(engine::Scene& scene);

}  // namespace scenes
