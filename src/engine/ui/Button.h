#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Clicked when a press that began on the button is released over it, while the button and
// every panel group above it are interactable. Needs a raycast-target Image (or Text) on its
// object to be hit.
class Button : public Component {
  public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    // Run instead of a click when the tap lands while the button alone is switched off (its
    // panels take touches), so that a control can say why it does not answer.
    std::vector<std::function<void()>> onRefused;

    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
    void AddRefusedListener(std::function<void()> listener) { onRefused.push_back(std::move(listener)); }
    // Runs the listeners as a click would (tests and keyboard use).
    void Click();
    bool IsInteractable() const;

    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData& e) override;

  private:
    // Switched off by its own flag only: enabled, and every panel above it interactable.
    bool IsRefusing() const;

    bool pressed_ = false;
    bool pressedRefused_ = false;
};

}  // namespace engine
