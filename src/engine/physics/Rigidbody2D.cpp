#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

void Rigidbody2D::SetConstraints(Constraints c) {
    constraints_ = c;
    // Applied before the next step, after the body has been moved to its transform, so a
    // vertical rail is laid at the x the object stands at then.
    if (body_) body_->constraintsDirty = true;
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return {};
    const b2Vec2 v = body_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!body_) return;
    body_->body->SetLinearVelocity({v.x, v.y});
}

// Also when the object is freed without OnDestroy: the world must not keep a stale owner.
Rigidbody2D::~Rigidbody2D() {
    if (body_) body_->world->Remove(this);
}

void Rigidbody2D::Awake() {
    if (gameObject()->scene()) PhysicsWorld::Of(*gameObject()).Add(this);
}

void Rigidbody2D::OnDestroy() {
    if (body_) body_->world->Remove(this);
}

}  // namespace engine
