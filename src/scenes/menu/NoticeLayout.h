#pragma once

namespace engine {
class GameObject;
}

namespace game {
class LoadWarningNotice;
}

namespace scenes {

// The notice over everything that the save file could not be read, with its closing button;
// its component decides whether it shows.
game::LoadWarningNotice* BuildLoadWarningNotice(engine::GameObject* canvas);

}  // namespace scenes
