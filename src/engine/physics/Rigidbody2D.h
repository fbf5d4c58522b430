#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A 2D rigid body with gravity, simulated by the scene's physics world in world units.
// While frozen entirely the body follows its transform (so a parent that turns carries it);
// otherwise its simulated position is written back to the transform after each step.
// FreezePositionXAndRotation lets it move only along the screen's vertical axis.
class Rigidbody2D : public Component {
  public:
    enum class Constraints { None, FreezeRotation, FreezePositionXAndRotation, FreezeAll };

    float mass = 1;
    float gravityScale = 1;
    float linearDamping = 0;

    void SetConstraints(Constraints c);
    Constraints constraints() const { return constraints_; }
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);

    ~Rigidbody2D() override;
    void Awake() override;
    void OnDestroy() override;

    struct Body;  // the physics world's side of the body
    Body* body() const { return body_; }

  private:
    friend class PhysicsWorld;  // attaches and detaches the body
    Constraints constraints_ = Constraints::None;
    Body* body_ = nullptr;
};

}  // namespace engine
