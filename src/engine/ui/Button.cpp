/*
 * Turns a press and its release into a click or a refusal. OnPointerDown records which of the two
 * the press may become, and OnPointerUp runs the matching listeners if the button is still in that
 * state, so a button switched off in mid-press does neither.
 */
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

bool Button::IsRefusing() const {
    return !interactable && enabled && CanvasGroup::EffectiveInteractable(gameObject());
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
    pressedRefused_ = IsRefusing();
}

void Button::OnPointerUp(const PointerEventData& e) {
    const bool wasPressed = pressed_, wasRefused = pressedRefused_;
    // Cleared before the listeners run and before the target test, so a release elsewhere ends the
    // press too.
    pressed_ = pressedRefused_ = false;
    if (e.currentTarget != gameObject()) return;
    if (wasPressed && IsInteractable()) {
        Click();
    } else if (wasRefused && IsRefusing()) {
        const auto listeners = onRefused;
        for (auto& l : listeners)
            if (l) l();
    }
}

}  // namespace engine
