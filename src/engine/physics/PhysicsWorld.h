#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Rigidbody2D;
class BoxCollider2D;

// Box2D world of one scene, stepped at a fixed rate (60 Hz) from the frame loop. It goes with its
// scene, after the objects. The active scene's world also carries the bodies of objects that
// survive scene changes, so they meet the scene's own; when the scene is replaced they move on
// to the next scene's world with their velocity.
class PhysicsWorld : public SceneSystem {
  public:
    static constexpr float kFixedStep = 1.f / 60.f;

    // The world an object's bodies live in: its scene's, or for a surviving object the active
    // scene's.
    static PhysicsWorld& Of(GameObject& object);

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void SetGravity(Vec2 g);  // default (0, -9.81)
    Vec2 gravity() const;

    // Frame loop: runs as many fixed steps as `dt` covers, then writes positions back.
    void Step(float dt);

    // Registration by the components.
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    void Add(BoxCollider2D* collider);
    void Remove(BoxCollider2D* collider);

    void ObjectMoved(GameObject& root, Scene& to) override;
    void SceneReplaced(Scene& next) override;

    struct Impl;

  private:
    template <class Pick>
    void HandOver(PhysicsWorld& next, Pick pick);

    Scene& scene_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
