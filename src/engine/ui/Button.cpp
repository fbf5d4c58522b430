#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Button::Click() {
    // A listener may change the list (a panel rewiring its buttons); run the ones there were.
    const auto listeners = onClick;
    for (auto& l : listeners)
        if (l) l();
}

bool Button::IsInteractable() const {
    return interactable && enabled && CanvasGroup::EffectiveInteractable(gameObject());
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
}

void Button::OnPointerUp(const PointerEventData& e) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && e.currentTarget == gameObject() && IsInteractable()) Click();
}

}  // namespace engine
