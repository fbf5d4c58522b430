#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/Enums.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// The pair of footprints on the room card. A walk is five steps, the two feet taking turns:
// the moving footprint fades out, moves up and fades back in. Which foot moves next carries
// over from one walk to the next. Its tweens run on its first child object.
class Footsteps : public engine::Component {
  public:
    static constexpr float kShortStep = 65.0f;  // the walk's first and last step
    static constexpr float kLongStep = 130.0f;

    Footsteps() = default;
    // The footprints are needed when the component is created.
    Footsteps(engine::Image* leftFootImage, engine::Image* rightFootImage)
        : leftFootImage(leftFootImage), rightFootImage(rightFootImage) {}

    engine::Image* leftFootImage = nullptr;
    engine::Image* rightFootImage = nullptr;
    engine::Image* curFootImage = nullptr;
    engine::Color curCol = engine::Color::White();
    engine::RectTransform* leftFootRT = nullptr;
    engine::RectTransform* rightFootRT = nullptr;
    engine::RectTransform* curFootRT = nullptr;
    E_Foot curFoot = E_Foot::Left;
    int totalSteps = 5;
    int curStep = 0;
    float stepTime = 0.2f;

    void Awake() override;

    // Both footprints back to where they start; the foot that moves next stays as it is.
    void Initialise();
    // Starts a walk, or its next step.
    void FadeFootOut();

    void OnFootAlpha(float alpha);
    void OnFadedOut();
    void OnFadedIn();

  private:
    engine::GameObject* tweenOwner();
};

}  // namespace game
