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
    GameObject* group = nullptr;  // the nearest object above (or this) with a RenderGroup
};

// The frame's drawing order, shared by drawing and touch routing: by sorting order (a canvas's
// for its UI, a sprite's own, a collider's from the sprite on its object or below, else 0),
// then hierarchy order (active scene before the persistent one). Inactive objects are left out.
// UI outside any canvas counts as sorting order 0. UI wholly outside its masks is not drawn;
// UI partly outside is drawn cut to them.
class DrawOrder {
  public:
    static std::vector<DrawItem> Collect(bool withColliders);
    // The frame's drawing commands, back to front, with the groups that turn as one.
    static DrawList Build();
    // The sprite commands of what the active scene has built but does not show (pictures faded out
    // to nothing, by their colour or a canvas group, then those below an inactive object or of a
    // switched-off component), at the place and size they would be drawn now: what a backend may
    // make ahead of the frame that shows them.
    static DrawList Hidden();
};

}  // namespace engine
