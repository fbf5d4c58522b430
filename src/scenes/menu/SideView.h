#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace scenes {

// The paper the quests and the rules are written on, and its ink.
inline constexpr engine::Color kParchment{0.90f, 0.83f, 0.66f, 1};
inline constexpr engine::Color kInk{0.17f, 0.11f, 0.07f, 1};

// A side view of the menu: a full-screen panel with its own opaque backdrop, a title and a back
// button at the top. Built hidden (alpha 0, no touches); the menu shows and hides its group.
struct SideView {
    engine::GameObject* root = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Button* back = nullptr;
};
SideView MakeSideView(engine::GameObject* canvas, const std::string& name, const std::string& title);

}  // namespace scenes
