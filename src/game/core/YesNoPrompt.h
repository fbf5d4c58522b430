#pragma once
#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// A question over a screen with a yes and a no: its group shows while it asks, and while it is
// open it takes every press. No closes it; what yes does is the asker's.
class YesNoPrompt : public engine::Component {
  public:
    engine::CanvasGroup* cg = nullptr;

    void Awake() override;

    void Ask();
    void Yes();
    void No();
    bool IsAsking() const;

  protected:
    // Called after the question has closed on a yes.
    virtual void OnYes() = 0;

  private:
    void SetShown(bool shown);
};

}  // namespace game
