#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// One short line that says why a tap did nothing ("Not yet discovered"): it fades in over the
// menu, at its resting place near the foot of the screen or just above what was tapped, stays a
// moment and fades away. A new line takes the place of the one showing. It never takes a touch
// itself. Its tweens run on its first child.
class TapNotice : public engine::Component {
  public:
    engine::CanvasGroup* group = nullptr;
    engine::Text* message = nullptr;
    float fadeInSeconds = 0.15f;
    float holdSeconds = 2.2f;
    float fadeOutSeconds = 0.45f;
    // Where its centre rests on the canvas, from the foot of the screen's middle.
    engine::Vec2 restingPosition{0, 190};

    void Awake() override;

    // At the resting place, or beside `near` (above it, or below when the top leaves no room).
    void Say(const std::string& line, const engine::RectTransform* near = nullptr);

    // The line showing or fading, empty once it has gone.
    const std::string& line() const { return line_; }
    bool isShown() const;

  private:
    engine::Sequence ShowFor(float fromAlpha);
    void PlaceNear(const engine::RectTransform* near);
    void SetAlpha(float alpha);
    engine::GameObject* TweenHost();

    std::string line_;
    engine::SequenceHandle run_ = 0;
};

}  // namespace game
