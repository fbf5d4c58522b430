#include "engine/ui/VerticalLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

void VerticalLayout::Arrange() {
    RectTransform* self = gameObject()->rectTransform();
    if (!self) return;
    float y = paddingTop;
    bool first = true;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* child = gameObject()->child(i);
        RectTransform* rt = child->rectTransform();
        if (!rt || !child->activeSelf() || child->isDestroyed()) continue;
        if (!first) y += spacing;
        first = false;
        // Hung from the top edge by its own top edge, at its own height.
        rt->anchorMin.y = rt->anchorMax.y = 1;
        rt->pivot.y = 1;
        rt->anchoredPosition.y = -y;
        y += rt->size().y;
    }
    y += paddingBottom;
    if (!fitHeight) return;
    // The size the anchors already give is kept out of the size delta.
    const float spanned = self->size().y - self->sizeDelta.y;
    self->sizeDelta.y = y - spanned;
}

}  // namespace engine
