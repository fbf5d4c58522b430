#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation (Euler angles in degrees; z turns counter-clockwise as seen on screen)
// and scale relative to the parent. World values are derived through the parent chain.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    virtual ~Transform() = default;

    Vec3 localPosition{};
    Vec3 localEulerAngles{};
    Vec3 localScale{1, 1, 1};

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    // World position, world z angle (degrees) and world scale (x, y). For a RectTransform
    // "world" is canvas space and the position is its pivot's canvas point.
    virtual Vec3 position() const;
    virtual void SetPosition(Vec3 world);
    float rotationZ() const;
    Vec2 lossyScale() const;

    // Local point of this transform to world space, and back. A RectTransform's local points
    // are relative to its pivot.
    virtual Vec2 TransformPoint(Vec2 local) const;
    virtual Vec2 InverseTransformPoint(Vec2 world) const;

    virtual bool isRect() const { return false; }

  private:
    GameObject* owner_;
};

}  // namespace engine
