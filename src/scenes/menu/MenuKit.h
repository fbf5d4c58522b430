#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace scenes {

// Builders the Menu scene's views share.

// A full-screen view with its panel group, shown or hidden from the start.
engine::CanvasGroup* MakeView(engine::GameObject* canvas, const std::string& name, bool shown);
// A menu button: a bronze rim around a face of `face` colour with a centred label.
engine::Button* MakeMenuButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                               engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                               engine::Color face, int fontSize);

}  // namespace scenes
