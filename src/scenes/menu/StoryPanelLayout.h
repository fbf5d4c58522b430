#pragma once

namespace clients {
class IStoryRunner;
}

namespace engine {
class GameObject;
}

namespace game {
class StoryPanel;
}

namespace scenes {

// The story view over everything but the notices: a framed picture, the page's text below it,
// the page count, a hint once the text is all there and the skip control; a tap anywhere else
// reads on. Hidden until a story runs; attached to `runner` as its view.
game::StoryPanel* BuildStoryPanel(engine::GameObject* canvas, clients::IStoryRunner* runner);

}  // namespace scenes
