#pragma once
#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

// The main menu's notice that the save file could not be read at start: it shows the profile's
// warning, naming the file, over the menu until the player closes it, once a run.
class LoadWarningNotice : public engine::Component {
  public:
    engine::CanvasGroup* group = nullptr;
    engine::Text* message = nullptr;

    void Start() override;
    // Bound to the notice's button.
    void Dismiss();

    bool isShown() const;
};

}  // namespace game
