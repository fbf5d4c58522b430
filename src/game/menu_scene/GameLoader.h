#pragma once
#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class RectTransform;
}

namespace game {

// The loader scene's one component: loads the `Menu` scene in the background and widens the
// loading bar with the load's progress on every frame.
class GameLoader : public engine::Component {
  public:
    engine::RectTransform* loadingBar = nullptr;
    float barMaxLength = 750;

    void Start() override;

    // The bar's width follows the progress (0 to 1); its height is always 40.
    void UpdateProgressBar(float progress);

    engine::Sequence LoadGameAnim();
};

}  // namespace game
