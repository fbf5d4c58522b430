#pragma once
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class GameObject;
class Component;

// One drawn or touchable thing of the frame.
struct DrawItem {
    enum class Kind { Sprite, Image, Text, Collider } kind = Kind::Sprite;
    GameObject* object = nullptr;
    Component* component = nullptr;
    int sortingOrder = 0;
    // UI below a RectMask: the canvas rectangle it is cut to (the masks' overlap).
    bool clipped = false;
    Rect clip{};
};

// The frame's drawing order, shared by drawing and touch routing: by sorting order (a canvas's
// for its UI, a sprite's own, a collider's from the sprite on its object or below, else 0),
// then hierarchy order (active scene before the persistent one). Inactive objects are left out.
// UI outside any canvas counts as sorting order 0. UI wholly outside its masks is not drawn;
// UI partly outside is drawn cut to them.
class DrawOrder {
  public:
    static std::vector<DrawItem> Collect(bool withColliders);
    // The frame's drawing commands, back to front.
    static DrawList Build();
};

}  // namespace engine
