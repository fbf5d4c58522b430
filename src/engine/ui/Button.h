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

    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
    // Runs the listeners as a click would (tests and keyboard use).
    void Click();
    bool IsInteractable() const;

    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData& e) override;

  private:
    bool pressed_ = false;
};

}  // namespace engine
