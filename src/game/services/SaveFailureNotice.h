#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

// A notice over every scene while a save has failed ("Your progress could not be saved: ..."):
// it comes with the failure, goes when a save of that file holds again, and its button closes it
// until a new failure.
class SaveFailureNotice : public engine::Component {
  public:
    engine::CanvasGroup* group = nullptr;
    engine::Text* message = nullptr;

    void Start() override;
    void Update() override;
    // Bound to the notice's button.
    void Dismiss();

    bool isShown() const;
    const std::string& text() const { return shown_; }

  private:
    void Refresh();

    std::string shown_;
};

}  // namespace game
