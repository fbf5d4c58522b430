#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

// A box shape in the object's local units, centred at `offset`. On an object with a
// Rigidbody2D it shapes that body; without one it is a static collider that follows its
// transform. Colliders also take touches for their object (topmost sprite order first).
class BoxCollider2D : public Component {
  public:
    Vec2 size{1, 1};
    Vec2 offset{};
    bool isTrigger = false;  // takes touches but does not collide
    float friction = 0.2f;
    float bounciness = 0;

    // Whether a world point lies inside the box as the transform places it now.
    bool ContainsWorldPoint(Vec2 world) const;

    ~BoxCollider2D() override;
    void Awake() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;  // clears the link when the world goes first
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
