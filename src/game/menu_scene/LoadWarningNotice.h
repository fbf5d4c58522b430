#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

// The main menu's notice that files in the data folder could not be read at start: it shows the
// profile's warning and those of the options and the achievements list, each naming what became
// of its file, over the menu until the player closes it, once a run. A problem found later (the
// achievements list is read when its service starts) opens it again.
class LoadWarningNotice : public engine::Component {
  public:
    engine::CanvasGroup* group = nullptr;
    engine::Text* message = nullptr;

    void Start() override;
    void Update() override;
    // Bound to the notice's button.
    void Dismiss();

    bool isShown() const;

  private:
    // The warnings the player has not closed yet, one paragraph each.
    static std::string Unseen();
    void Refresh();

    std::string shown_;
};

}  // namespace game
