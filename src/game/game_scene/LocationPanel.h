#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "game/core/IShowHideable.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The title card that opens a visit: the location's picture, name and description settle from
// a slight zoom while they fade in, and the button to set off comes up 1.9 s after Show. Its
// tween runs on its first child object. Once dismissed and its fade has ended it is switched off
// (Show switches it on again).
class LocationPanel : public engine::Component, public IShowHideable {
  public:
    static constexpr float kStartScale = 1.2f;
    static constexpr engine::Color kNameColor{0.367f, 0.305f, 0.246f, 1};
    static constexpr engine::Color kTextColor{0.77f, 0.625f, 0.477f, 1};

    LocationPanel() = default;
    // The card and the picture are needed when the component is created.
    LocationPanel(engine::RectTransform* imgRT, engine::Image* locationImage,
                  std::vector<engine::Image*> cardParts = {})
        : imgRT(imgRT), locationImage(locationImage), cardParts(std::move(cardParts)) {}

    engine::RectTransform* imgRT = nullptr;
    engine::RectTransform* locationRT = nullptr;
    engine::GameObject* button = nullptr;
    engine::Text* locationText = nullptr;
    engine::Text* locationName = nullptr;
    engine::Image* locationImage = nullptr;
    engine::Image* cardImage = nullptr;
    engine::CanvasGroup* cg = nullptr;
    // Further pieces of the card's face (plates under the lettering) that fade in with the
    // card in their own colours.
    std::vector<engine::Image*> cardParts;

    void Awake() override;

    void Initialise(GameData& gameData) override;
    void Show() override;
    void Hide() override;

    void OnFade(float v);

  private:
    void SetShown(bool shown);
    engine::Sequence FadeIn();
    engine::Sequence ButtonLater();
    engine::GameObject* tweenOwner();
    void SwitchOffWhenDone();

    std::vector<engine::Color> partColors_;
    bool shown_ = false;
    bool faded_ = false;  // its fade in has ended
};

}  // namespace game
