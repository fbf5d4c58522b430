/*
 * Builds the basic UI pieces that scene layouts are assembled from: each builder creates an
 * object, places its rectangle, attaches the component it needs and returns a pointer for further
 * setup. MakeImage is the base for the richer pieces, since buttons and frames are made by calling
 * it and then adding to the result. Images start out ignoring touches, and only the two button
 * builders turn that back on. Nothing is kept between calls, so callers hold on to whatever they
 * want to change later.
 */
#include "scenes/SceneKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace scenes {

using engine::GameObject;

engine::GameObject* MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    GameObject* canvas = scene.NewObject(name, nullptr, true);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return canvas;
}

GameObject* MakeUI(GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                   engine::Vec2 size, engine::Vec2 pivot) {
    GameObject* o = GameObject::CreateUI(name, parent);
    o->rectTransform()->Set(anchor, position, size, pivot);
    return o;
}

engine::CanvasGroup* AddGroup(GameObject* object, bool shown) {
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->SetShown(shown);
    return group;
}

engine::Image* MakeBackdrop(GameObject* parent, const std::string& name, engine::Color color) {
    GameObject* o = GameObject::CreateUI(name, parent);
    o->rectTransform()->Stretch();
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    // A backdrop covers its whole parent, so as a raycast target it could take touches meant for
    // other things.
    image->raycastTarget = false;
    return image;
}

engine::Image* MakeImage(GameObject* parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size, engine::Color color,
                         const std::string& spritePath) {
    GameObject* o = GameObject::CreateUI(name, parent);
    o->rectTransform()->Set(anchor, position, size);
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    // With no path the sprite is left unset and the rectangle shows plain `color`. Aspect is
    // preserved only for pictures, so a sprite may fill less than `size` when the proportions
    // differ.
    if (!spritePath.empty()) {
        image->sprite = engine::Resources::LoadSprite(spritePath);
        image->preserveAspect = true;
    }
    return image;
}

engine::Text* MakeText(GameObject* parent, const std::string& name, const std::string& text,
                       engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, int fontSize,
                       engine::Color color, engine::FontStyle font, engine::TextAlign align) {
    GameObject* o = GameObject::CreateUI(name, parent);
    o->rectTransform()->Set(anchor, position, size);
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->font = font;
    label->alignment = align;
    return label;
}

engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color face,
                           engine::Color labelColor, int fontSize) {
    engine::Image* image = MakeImage(parent, name, anchor, position, size, face);
    // MakeImage switched this off; the face has to catch touches for the Button on the same object
    // to receive them.
    image->raycastTarget = true;
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    // The label is a child of the face and takes the same `size`, so its centred text has the full
    // button area to sit in.
    MakeText(image->gameObject(), "Label", label, {0.5f, 0.5f}, {0, 0}, size, fontSize, labelColor,
             engine::FontStyle::Display);
    return button;
}

engine::Button* MakeIconButton(GameObject* parent, const std::string& name, const std::string& sprite,
                               engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::Image* face = MakeImage(parent, name, anchor, position, size, engine::Color::White(), sprite);
    face->raycastTarget = true;
    return face->gameObject()->AddComponent<engine::Button>();
}

// Nests three centred rectangles, each smaller by `border` in total, so half of it shows on each
// side. A 600 x 400 frame with border 6 gets a 594 x 394 rim and a 588 x 388 fill: 3 units of
// bronze, then 3 of dim bronze. Both dimensions must exceed twice `border`, or no fill is left.
GameObject* MakeFrame(GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                      engine::Vec2 size, engine::Color fill, float border) {
    engine::Image* outer = MakeImage(parent, name, anchor, position, size, palette::kBronze);
    engine::Image* rim = MakeImage(outer->gameObject(), "Rim", kCentre, {0, 0},
                                   {size.x - border, size.y - border}, palette::kDimBronze);
    engine::Image* inner = MakeImage(rim->gameObject(), "Fill", kCentre, {0, 0},
                                     {size.x - 2 * border, size.y - 2 * border}, fill);
    // Children added here are anchored to the reduced fill area, not to `size`. To move or hide
    // the whole frame, go up two parents to the outer image.
    return inner->gameObject();
}

}  // namespace scenes
