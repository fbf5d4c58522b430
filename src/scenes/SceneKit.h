#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "scenes/Palette.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
class Button;
class CanvasGroup;
}  // namespace engine

namespace scenes {

// Small builders shared by the scene layouts. Positions are anchored offsets on the 1080 x 1920
// canvas; `anchor` is the point of the parent the offset is measured from.

// Anchors: the middle of the parent's top edge, of its bottom edge, and its centre.
inline constexpr engine::Vec2 kTop{0.5f, 1};
inline constexpr engine::Vec2 kBottom{0.5f, 0};
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};

// A root canvas object of `scene`.
engine::GameObject* MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder = 0);
// An empty UI object.
engine::GameObject* MakeUI(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, engine::Vec2 pivot = kCentre);
// A panel group on `object`: shown (opaque, taking touches) or hidden (clear, letting every
// touch through).
engine::CanvasGroup* AddGroup(engine::GameObject* object, bool shown);
// A full-size plain rectangle (a background).
engine::Image* MakeBackdrop(engine::GameObject* parent, const std::string& name, engine::Color color);
// An image: `spritePath` empty for a plain rectangle of `color`.
engine::Image* MakeImage(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size, engine::Color color,
                         const std::string& spritePath = "");
engine::Text* MakeText(engine::GameObject* parent, const std::string& name, const std::string& text,
                       engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, int fontSize,
                       engine::Color color, engine::FontStyle font = engine::FontStyle::Body,
                       engine::TextAlign align = engine::TextAlign::Center);
// A button: a plain face of `face` colour with a centred label.
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color face,
                           engine::Color labelColor, int fontSize);
// A button whose face is a picture.
engine::Button* MakeIconButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                               engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// A framed panel: a bronze border around a dark fill. Returns the fill, which holds the content.
engine::GameObject* MakeFrame(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size,
                              engine::Color fill = palette::kPanelFill, float border = 6);

}  // namespace scenes
