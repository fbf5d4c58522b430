#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D;
class BoxCollider2D;

// Box2D world of one scene, stepped at a fixed rate (60 Hz) from the frame loop.
class PhysicsWorld {
  public:
    static constexpr float kFixedStep = 1.f / 60.f;

    PhysicsWorld();
    ~PhysicsWorld();

    void SetGravity(Vec2 g);  // default (0, -9.81)
    Vec2 gravity() const;

    // Frame loop: runs as many fixed steps as `dt` covers, then writes positions back.
    void Step(float dt);

    // Registration by the components.
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    void Add(BoxCollider2D* collider);
    void Remove(BoxCollider2D* collider);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
