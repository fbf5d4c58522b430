#pragma once

namespace engine {
class GameObject;
}

namespace game {
class WinLooseHandler;
}

namespace scenes {

// The win/lose screen over everything: a shade, the blood strip, nine lines of result, the
// experience bar, the continue button and the advert offer's flag.
game::WinLooseHandler* BuildResultScreen(engine::GameObject* overlay);

}  // namespace scenes
