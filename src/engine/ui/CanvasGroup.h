#pragma once
#include "engine/core/Component.h"

namespace engine {

// Alpha, interactable and touch blocking for an object and its children. Nested groups
// multiply alpha and AND the two flags. A group that does not block touches lets presses pass
// through its whole subtree.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Shown at once (opaque, taking touches) or hidden (clear, letting every touch through).
    void SetShown(bool shown) {
        alpha = shown ? 1.f : 0.f;
        interactable = shown;
        blocksRaycasts = shown;
    }

    // The effective values for an object: product/AND of every group from it up to the root.
    static float EffectiveAlpha(const GameObject* object);
    static bool EffectiveInteractable(const GameObject* object);
    static bool EffectiveBlocksRaycasts(const GameObject* object);
};

}  // namespace engine
