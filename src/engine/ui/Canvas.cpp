/*
 * Awake sets both anchors and the pivot to the same corner, so the size delta alone gives the
 * reference size.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

void Canvas::Awake() {
    if (RectTransform* rt = gameObject()->rectTransform()) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = kReferenceSize;
    }
}

}  // namespace engine
