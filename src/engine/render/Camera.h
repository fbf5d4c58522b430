#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The orthographic camera of the world: its object's position is the centre of the view,
// `orthographicSize` half the view's height in world units. The view always spans the
// 1080 x 1920 canvas, so one world unit is 960 / orthographicSize canvas units.
class Camera : public Component {
  public:
    float orthographicSize = 9.6f;
    Color backgroundColor{0.05f, 0.04f, 0.06f, 1};

    static Camera* main();  // the first active camera of the active scene, or nullptr

    Vec2 WorldToCanvas(Vec2 world) const;
    Vec2 CanvasToWorld(Vec2 canvas) const;
    float unitsToCanvas() const { return 960.f / orthographicSize; }

    ~Camera() override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
