#pragma once
// The physics world's own side of bodies and colliders; only the physics sources include it.
#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// A pose in world units as the transform gave it: position and angle in degrees.
struct PhysicsPose {
    Vec2 position{};
    float angle = 0;
    friend bool operator==(PhysicsPose a, PhysicsPose b) = default;
};

// The box as it was last given to Box2D, so a change of size, scale or material rebuilds it.
struct PhysicsShape {
    Vec2 halfExtents{};
    Vec2 center{};
    float friction = 0;
    float restitution = 0;
    float density = 0;
    bool sensor = false;
    friend bool operator==(const PhysicsShape&, const PhysicsShape&) = default;
};

struct Rigidbody2D::Body {
    PhysicsWorld* world = nullptr;
    Rigidbody2D* owner = nullptr;
    b2Body* body = nullptr;
    b2Joint* rail = nullptr;  // the vertical-only joint to the world's anchor
    float railX = 0;          // world x the rail holds the body at
    Rigidbody2D::Constraints applied = Rigidbody2D::Constraints::None;
    bool constraintsDirty = true;
    bool wasEnabled = true;
    PhysicsPose lastPose{};  // the pose last written back or teleported to
    bool hasPose = false;
    b2Vec2 syncedPosition{0, 0};  // where the body stood before this frame's steps
    float syncedAngle = 0;
};

struct PhysicsCollider {
    BoxCollider2D* owner = nullptr;
    b2Body* staticBody = nullptr;  // only while the object has no rigid body
    b2Fixture* fixture = nullptr;
    b2Body* fixtureBody = nullptr;
    PhysicsShape shape{};
    PhysicsPose lastPose{};
    bool hasPose = false;
};

struct PhysicsWorld::Impl {
    explicit Impl(b2Vec2 g) : world(g) {}

    b2World world;
    b2Body* anchor = nullptr;  // static, fixture-less: the other end of every rail
    float accumulator = 0;
    std::vector<std::unique_ptr<Rigidbody2D::Body>> bodies;
    std::vector<std::unique_ptr<PhysicsCollider>> colliders;
};

}  // namespace engine
