#pragma once
#include "engine/core/Component.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

// The large blood strip across the result screen. The picture is the object's child 0; the
// strip opens by widening the object's own rectangle.
class BloodSplatter : public engine::Component {
  public:
    static constexpr float kOpenSeconds = 0.08f;

    BloodSplatter() = default;
    BloodSplatter(float sizeX, float sizeY) : SizeY(sizeY), SizeX(sizeX) {}

    float SizeY = 0;
    float SizeX = 0;
    engine::Image* bloodImage = nullptr;
    engine::RectTransform* rt = nullptr;

    void Awake() override;

    void SetYSizeOfImage(float ySize);
    void SetPositionOfImage(float x, float y);
    void SetSplatterImage(const engine::Sprite* sprite);
    void ShowSplatter();
    void HideSplatter();

  private:
    void OnWidth(float width);
};

}  // namespace game
