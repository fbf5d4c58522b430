#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool BoxCollider2D::ContainsWorldPoint(Vec2 world) const {
    const Transform& t = gameObject()->transform();
    const Vec2 scale = t.lossyScale();
    const Vec2 center = t.TransformPoint(offset);
    // Into the box's own axes: undo the object's turn about the box centre.
    const Vec2 local = Rotate(world - center, -t.rotationZ());
    return std::fabs(local.x) <= std::fabs(size.x * scale.x) * 0.5f &&
           std::fabs(local.y) <= std::fabs(size.y * scale.y) * 0.5f;
}

// Also when the object is freed without OnDestroy: the world must not keep a stale owner.
BoxCollider2D::~BoxCollider2D() {
    if (world_) world_->Remove(this);
}

void BoxCollider2D::Awake() {
    if (gameObject()->scene()) PhysicsWorld::Of(*gameObject()).Add(this);
}

void BoxCollider2D::OnDestroy() {
    if (world_) world_->Remove(this);
}

}  // namespace engine
