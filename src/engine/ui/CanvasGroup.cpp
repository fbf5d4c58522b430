/*
 * Folds the enabled groups from an object up to the root into one effective value; a disabled
 * group counts as absent.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
template <class F>
void each_group(const GameObject* object, F&& f) {
    for (const GameObject* o = object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled) f(*g);
}
}  // namespace

// Starting from 1 makes a null object or one without groups read opaque; nested alphas of 0.5 and
// 0.4 give 0.2.
float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float a = 1;
    each_group(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* object) {
    bool on = true;
    each_group(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* object) {
    bool on = true;
    each_group(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace engine
