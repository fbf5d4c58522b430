#pragma once

namespace engine {

// Whether a scene is being loaded in the background (its steps run one a frame): a backend shows
// such frames one after another at once rather than at the display's rate, so a load takes the
// time of its work and not of its frame count.
bool SceneLoadUnderway();

}  // namespace engine
