/*
 * Derives world values by recursion through the parent chain, which ends at the first object
 * without a parent or owner. Nothing is cached, so a change to a local field shows at once in the
 * objects below it. Points are scaled, turned, then shifted; InverseTransformPoint undoes those
 * steps in reverse, starting at the root.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_ ? owner_->parent() : nullptr;
    return p ? &p->transform() : nullptr;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    // Scale 2, turn 90 and position (5, 0) take local (1, 0) to (2, 0), (0, 2) and then (5, 2).
    Vec2 p{local.x * localScale.x, local.y * localScale.y};
    p = Rotate(p, localEulerAngles.z) + localPosition.xy();
    const Transform* up = parent();
    return up ? up->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const Transform* up = parent();
    Vec2 p = up ? up->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition.xy(), -localEulerAngles.z);
    // A zero scale flattens the object; a point cannot be mapped back into it.
    const float sx = localScale.x == 0 ? 0 : 1 / localScale.x;
    const float sy = localScale.y == 0 ? 0 : 1 / localScale.y;
    return {p.x * sx, p.y * sy};
}

Vec3 Transform::position() const {
    const Transform* up = parent();
    if (!up) return localPosition;
    const Vec2 w = up->TransformPoint(localPosition.xy());
    // Depth only adds up: the parents' scale and rotation do not touch z.
    return {w.x, w.y, up->position().z + localPosition.z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* up = parent();
    if (!up) {
        localPosition = world;
        return;
    }
    const Vec2 l = up->InverseTransformPoint(world.xy());
    localPosition = {l.x, l.y, world.z - up->position().z};
}

float Transform::rotationZ() const {
    const Transform* up = parent();
    return localEulerAngles.z + (up ? up->rotationZ() : 0.f);
}

Vec2 Transform::lossyScale() const {
    const Transform* up = parent();
    const Vec2 s = up ? up->lossyScale() : Vec2{1, 1};
    return {s.x * localScale.x, s.y * localScale.y};
}

}  // namespace engine
