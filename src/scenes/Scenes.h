#pragma once
#include <string>

#include "scenes/Services.h"

namespace scenes {

// Build positions of the three scenes.
inline constexpr const char* kLoaderScene = "GameLoader";
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kGameScene = "Game";

// Whether `name` is one of the three scenes.
bool IsSceneName(const std::string& name);

// Registers the loader (position 0), `Menu` (1) and `Game` (2) with the scene manager. Every
// scene is built with `services`, whose clients must outlive the scenes.
void RegisterScenes(const Services& services);

}  // namespace scenes
