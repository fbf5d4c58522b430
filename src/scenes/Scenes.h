#pragma once

namespace scenes {

// Build positions of the three scenes.
inline constexpr const char* kLoaderScene = "GameLoader";
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kGameScene = "Game";

// Registers the loader (position 0), `Menu` (1) and `Game` (2) with the scene manager.
void RegisterScenes();

}  // namespace scenes
