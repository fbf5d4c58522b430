#pragma once

namespace engine {
class GameObject;
}

namespace game {
class LoadWarningNotice;
class TapNotice;
}  // namespace game

namespace scenes {

// The notice over everything that the save file could not be read, with its closing button;
// its component decides whether it shows.
game::LoadWarningNotice* BuildLoadWarningNotice(engine::GameObject* canvas);

// The short line near the foot of the screen that says why a tap did nothing; clear until it
// speaks, and never in the way of a touch.
game::TapNotice* BuildTapNotice(engine::GameObject* canvas);

}  // namespace scenes
