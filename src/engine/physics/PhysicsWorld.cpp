/*
 * Runs a Box2D world in fixed steps and keeps it in agreement with the objects' transforms. Step
 * puts boxes on bodies, pushes transforms, settings and constraints into Box2D, simulates, then
 * writes changed poses back. lastPose holds the pose both sides last agreed on, so a transform
 * that differs from it was moved from outside the simulation. Add and Remove keep the links
 * between components and their world, and a component is in one world at most. HandOver carries
 * components to another world when their object changes scene or the active scene is replaced.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A long stall (a debugger, a slow load) must not make the next frame simulate for seconds.
constexpr int kMaxStepsPerFrame = 8;
// Box2D refuses degenerate polygons; a box never gets thinner than this.
constexpr float kMinHalfExtent = 0.005f;
// Transforms use degrees and Box2D radians: multiply on the way out, divide on the way in.
constexpr float kRadToDeg = 180.f / kPi;

PhysicsPose pose_of(const Transform& t) {
    return {t.position().xy(), t.rotationZ()};
}

b2Vec2 to_b2(Vec2 v) {
    return {v.x, v.y};
}

// A 2 x 1 box at scale 1 with mass 3 has half extents 1 and 0.5, area 2 and density 1.5. Mirrored
// objects have a negative scale, so the extents drop the sign, while the centre keeps it and the
// offset is mirrored too. Mass 0 gives density 0, as static boxes use.
PhysicsShape shape_of(const BoxCollider2D& c, float mass) {
    const Vec2 scale = c.gameObject()->transform().lossyScale();
    PhysicsShape s;
    s.halfExtents = {std::max(std::fabs(c.size.x * scale.x) * 0.5f, kMinHalfExtent),
                     std::max(std::fabs(c.size.y * scale.y) * 0.5f, kMinHalfExtent)};
    s.center = {c.offset.x * scale.x, c.offset.y * scale.y};
    s.friction = c.friction;
    s.restitution = c.bounciness;
    s.sensor = c.isTrigger;
    // The body's mass is spread over its box, so Box2D's own mass computation gives it back.
    s.density = mass > 0 ? mass / (4.f * s.halfExtents.x * s.halfExtents.y) : 0.f;
    return s;
}

bool is_active(const Component& c) {
    return c.enabled && c.gameObject()->activeInHierarchy();
}

// Bodies resting on one that moves or vanishes must not stay asleep in mid-air.
void wake_touching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

void place(b2Body* body, PhysicsPose pose) {
    wake_touching(body);
    body->SetTransform(to_b2(pose.position), pose.angle / kRadToDeg);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(b2Vec2(0.f, -9.81f))) {
    b2BodyDef def;
    def.type = b2_staticBody;
    // Has no fixture, so nothing collides with it; it is the fixed end of the rails that hold
    // bodies in a column.
    impl_->anchor = impl_->world.CreateBody(&def);
}

// With the links null, a collider's later OnDestroy or destructor finds no world and does nothing.
PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world while their scene is torn down: unhook them first.
    for (auto& b : impl_->bodies) b->owner->body_ = nullptr;
    for (auto& c : impl_->colliders) c->owner->world_ = nullptr;
}

void PhysicsWorld::SetGravity(Vec2 g) {
    impl_->world.SetGravity(to_b2(g));
    // A sleeping body is not simulated and would ignore the new gravity.
    for (auto& b : impl_->bodies) b->body->SetAwake(true);
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

// Ignores a body that is already in a world, this one or another, so moving one takes a Remove
// first. The new body has no shape until the next sync gives it its boxes.
void PhysicsWorld::Add(Rigidbody2D* rb) {
    if (!rb || rb->body_) return;
    auto b = std::make_unique<Rigidbody2D::Body>();
    b->world = this;
    b->owner = rb;
    b->lastPose = pose_of(rb->gameObject()->transform());
    // The body starts at the transform's pose, so the first sync does not take it for moved.
    b->hasPose = true;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = to_b2(b->lastPose.position);
    def.angle = b->lastPose.angle / kRadToDeg;
    b->body = impl_->world.CreateBody(&def);
    rb->body_ = b.get();
    impl_->bodies.push_back(std::move(b));
}

void PhysicsWorld::Remove(Rigidbody2D* rb) {
    if (!rb || !rb->body_ || rb->body_->world != this) return;
    auto& bodies = impl_->bodies;
    auto it = std::find_if(bodies.begin(), bodies.end(), [rb](auto& b) { return b->owner == rb; });
    if (it == bodies.end()) return;
    b2Body* body = (*it)->body;
    // Destroying the body takes its fixtures and joints with it.
    for (auto& c : impl_->colliders)
        if (c->fixtureBody == body) {
            // The box stays registered. The next sync gives it a fixture again, on a static body
            // if its object has no rigid body in this world by then.
            c->fixture = nullptr;
            c->fixtureBody = nullptr;
        }
    // Must come before DestroyBody, which takes the contact list with it.
    wake_touching(body);
    impl_->world.DestroyBody(body);
    // Cleared before the erase, which frees the record it points to.
    rb->body_ = nullptr;
    bodies.erase(it);
}

// Only registers the box; its fixture, and a static body if it needs one, are made by the next
// sync.
void PhysicsWorld::Add(BoxCollider2D* collider) {
    if (!collider || collider->world_) return;
    auto c = std::make_unique<PhysicsCollider>();
    c->owner = collider;
    collider->world_ = this;
    impl_->colliders.push_back(std::move(c));
}

void PhysicsWorld::Remove(BoxCollider2D* collider) {
    if (!collider || collider->world_ != this) return;
    auto& colliders = impl_->colliders;
    auto it = std::find_if(colliders.begin(), colliders.end(),
                           [collider](auto& c) { return c->owner == collider; });
    if (it == colliders.end()) return;
    PhysicsCollider& c = **it;
    // A fixture on the static body goes when that body is destroyed below, so only one on a rigid
    // body is taken off here.
    if (c.fixture && c.fixtureBody != c.staticBody) c.fixtureBody->DestroyFixture(c.fixture);
    if (c.fixtureBody) wake_touching(c.fixtureBody);
    if (c.staticBody) impl_->world.DestroyBody(c.staticBody);
    collider->world_ = nullptr;
    colliders.erase(it);
}

namespace {
bool is_under(const GameObject* object, const GameObject& root) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}
}  // namespace

// Survivors in the persistent scene share the active scene's world, so that they can collide with
// its objects. The object must be in a scene, which BoxCollider2D::Awake checks before it calls.
PhysicsWorld& PhysicsWorld::Of(GameObject& object) {
    Scene* scene = object.scene();
    Scene* active = SceneManager::activeScene();
    if (scene == SceneManager::persistentScene() && active) scene = active;
    return scene->System<PhysicsWorld>();
}

// Moves the bodies and boxes of the objects `pick` chooses to `next`, keeping their motion.
template <class Pick>
void PhysicsWorld::HandOver(PhysicsWorld& next, Pick pick) {
    if (&next == this) return;
    // Picked out first, because Remove erases from the lists being walked.
    std::vector<Rigidbody2D*> bodies;
    std::vector<BoxCollider2D*> colliders;
    for (auto& b : impl_->bodies)
        if (pick(b->owner->gameObject())) bodies.push_back(b->owner);
    for (auto& c : impl_->colliders)
        if (pick(c->owner->gameObject())) colliders.push_back(c->owner);
    for (Rigidbody2D* rb : bodies) {
        const b2Body* body = rb->body_->body;
        // Read before Remove destroys the body. Position and angle need no copy, since Add takes
        // them from the transform.
        const b2Vec2 v = body->GetLinearVelocity();
        const float spin = body->GetAngularVelocity();
        // Add would ignore a component still linked to this world, so Remove comes first.
        Remove(rb);
        next.Add(rb);
        rb->body_->body->SetLinearVelocity(v);
        rb->body_->body->SetAngularVelocity(spin);
    }
    for (BoxCollider2D* c : colliders) {
        Remove(c);
        next.Add(c);
    }
}

void PhysicsWorld::ObjectMoved(GameObject& root, Scene& to) {
    // A survivor of the active scene keeps its bodies here until the scene is replaced.
    if (&to == SceneManager::persistentScene() && &scene_ == SceneManager::activeScene()) return;
    HandOver(to.System<PhysicsWorld>(), [&](const GameObject* o) { return is_under(o, root); });
}

void PhysicsWorld::SceneReplaced(Scene& next) {
    // With nothing to hand over, the next scene is not asked for a physics world.
    if (impl_->bodies.empty() && impl_->colliders.empty()) return;
    // Only objects of other scenes are taken. Those of this scene stay behind and are unhooked
    // when the world is destroyed.
    HandOver(next.System<PhysicsWorld>(), [this](const GameObject* o) { return o->scene() != &scene_; });
}

namespace {

// Puts each box on the body it belongs to: its object's rigid body, or a static body of its own.
void sync_collider(b2World& world, PhysicsCollider& c, PhysicsWorld* self) {
    GameObject* object = c.owner->gameObject();
    Rigidbody2D* rb = object->GetComponent<Rigidbody2D>();
    // A rigid body that is in another world does not count; the box is then treated as static
    // here.
    Rigidbody2D::Body* owner = rb && rb->body() && rb->body()->world == self ? rb->body() : nullptr;

    b2Body* target = nullptr;
    if (owner) {
        target = owner->body;
        if (c.staticBody) {
            // The fixture dies with the static body, so the link is cleared first; otherwise the
            // rebuild below would destroy it a second time.
            if (c.fixtureBody == c.staticBody) c.fixture = nullptr, c.fixtureBody = nullptr;
            world.DestroyBody(c.staticBody);
            c.staticBody = nullptr;
        }
    } else {
        const PhysicsPose pose = pose_of(object->transform());
        if (!c.staticBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = to_b2(pose.position);
            def.angle = pose.angle / kRadToDeg;
            c.staticBody = world.CreateBody(&def);
            c.lastPose = pose;
            c.hasPose = true;
        } else if (!c.hasPose || !(pose == c.lastPose)) {
            // Done only on a change, because place wakes the neighbours and would keep a resting
            // pile awake.
            place(c.staticBody, pose);
            c.lastPose = pose;
            c.hasPose = true;
        }
        const bool enabled = is_active(*c.owner);
        if (c.staticBody->IsEnabled() != enabled) {
            // Disabling a body destroys its contacts, so the neighbours are woken while the list
            // still names them.
            wake_touching(c.staticBody);
            c.staticBody->SetEnabled(enabled);
        }
        target = c.staticBody;
    }

    const PhysicsShape shape = shape_of(*c.owner, owner ? rb->mass : 0.f);
    // An unchanged fixture is kept, since making a new one throws away its contacts.
    if (c.fixture && c.fixtureBody == target && shape == c.shape) return;
    if (c.fixture && c.fixtureBody) c.fixtureBody->DestroyFixture(c.fixture);
    b2PolygonShape box;
    box.SetAsBox(shape.halfExtents.x, shape.halfExtents.y, to_b2(shape.center), 0.f);
    b2FixtureDef def;
    def.shape = &box;
    def.density = shape.density;
    def.friction = shape.friction;
    def.restitution = shape.restitution;
    def.isSensor = shape.sensor;
    c.fixture = target->CreateFixture(&def);
    c.fixtureBody = target;
    c.shape = shape;
}

// A sliding joint along the vertical through the body's present position: it can rise and fall but
// not leave its column. railX keeps the exact x for Step and write_back.
void make_rail(PhysicsWorld::Impl& impl, Rigidbody2D::Body& b) {
    b2PrismaticJointDef def;
    def.Initialize(impl.anchor, b.body, b.body->GetPosition(), b2Vec2(0.f, 1.f));
    def.collideConnected = true;
    b.rail = impl.world.CreateJoint(&def);
    b.railX = b.body->GetPosition().x;
}

void apply_constraints(PhysicsWorld::Impl& impl, Rigidbody2D::Body& b) {
    b2Body* body = b.body;
    // The old rail goes in any case: the new constraints may not want one, and if they do it must
    // stand at the body's present x.
    if (b.rail) {
        impl.world.DestroyJoint(b.rail);
        b.rail = nullptr;
    }
    const auto c = b.owner->constraints();
    using C = Rigidbody2D::Constraints;
    if (c == C::FreezeAll) {
        // A kinematic body is not pushed by contacts or gravity, yet others still collide with it.
        body->SetType(b2_kinematicBody);
        body->SetLinearVelocity({0, 0});
        body->SetAngularVelocity(0);
    } else {
        body->SetType(b2_dynamicBody);
        body->SetFixedRotation(c != C::None);
        if (c != C::None) body->SetAngularVelocity(0);
        if (c == C::FreezePositionXAndRotation) {
            // Keeps the fall and drops the sideways part: (3, -2) becomes (0, -2).
            body->SetLinearVelocity({0, body->GetLinearVelocity().y});
            make_rail(impl, b);
        }
    }
    body->SetAwake(true);
    b.applied = c;
    b.constraintsDirty = false;
}

void sync_body(PhysicsWorld::Impl& impl, Rigidbody2D::Body& b) {
    Rigidbody2D& rb = *b.owner;
    b2Body* body = b.body;
    const bool enabled = is_active(rb);
    if (body->IsEnabled() != enabled) {
        wake_touching(body);
        body->SetEnabled(enabled);
        // An object switched back on starts at rest where its transform puts it.
        if (enabled) {
            body->SetLinearVelocity({0, 0});
            body->SetAngularVelocity(0);
        }
    }
    // lastPose is left as it was, so a move made while the object is off is noticed once it is on
    // again.
    if (!enabled) return;

    if (body->GetGravityScale() != rb.gravityScale) body->SetGravityScale(rb.gravityScale);
    if (body->GetLinearDamping() != rb.linearDamping) body->SetLinearDamping(rb.linearDamping);

    const PhysicsPose pose = pose_of(rb.gameObject()->transform());
    const bool moved = !b.hasPose || !(pose == b.lastPose);
    if (moved) {
        place(body, pose);
        body->SetAwake(true);
        b.lastPose = pose;
        b.hasPose = true;
    }
    // Comes after the body is placed, because a rail is set up at the body's current x.
    if (b.constraintsDirty) {
        apply_constraints(impl, b);
    } else if (moved && b.rail) {
        // Game code put the body in another column: the rail moves with it.
        impl.world.DestroyJoint(b.rail);
        b.rail = nullptr;
        make_rail(impl, b);
    }
    // A kinematic body still travels with any velocity it is given, so it is zeroed again at every
    // sync.
    if (b.applied == Rigidbody2D::Constraints::FreezeAll) {
        body->SetLinearVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    // A body without a box still has the mass it was given.
    if (!body->GetFixtureList() && body->GetType() == b2_dynamicBody && rb.mass > 0 &&
        body->GetMass() != rb.mass) {
        // Zero rotational inertia means that torques do not turn a body without a box.
        b2MassData m{rb.mass, {0, 0}, 0};
        body->SetMassData(&m);
    }
    // Taken last, after placing, so that write_back can tell what the simulation alone has moved.
    b.syncedPosition = body->GetPosition();
    b.syncedAngle = body->GetAngle();
}

void write_back(Rigidbody2D::Body& b) {
    b2Body* body = b.body;
    if (!body->IsEnabled() || b.applied == Rigidbody2D::Constraints::FreezeAll) return;
    const b2Vec2 p = body->GetPosition();
    // Under the other constraints the transform's angle is left alone.
    const bool rotates = b.applied == Rigidbody2D::Constraints::None;
    // A body that did not move keeps its transform untouched (no round-off creeps in).
    if (p == b.syncedPosition && (!rotates || body->GetAngle() == b.syncedAngle)) return;
    const PhysicsPose simulated{{b.rail ? b.railX : p.x, p.y}, body->GetAngle() * kRadToDeg};
    Transform& t = b.owner->gameObject()->transform();

    Transform* parent = t.parent();
    // The simulation works in world space, but the transform stores values relative to its parent:
    // a simulated angle of 50 under a parent turned by 20 is stored as 30.
    const Vec2 local = parent ? parent->InverseTransformPoint(simulated.position) : simulated.position;
    t.localPosition.x = local.x;
    t.localPosition.y = local.y;
    if (rotates) t.localEulerAngles.z = simulated.angle - (parent ? parent->rotationZ() : 0.f);
    // Read back from the transform instead of taking the simulated pose: the way through the
    // parent rounds, and the next sync would take the difference for a move and place the body
    // again.
    b.lastPose = pose_of(t);
}

}  // namespace

void PhysicsWorld::Step(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    Impl& impl = *impl_;
    // Time short of a whole step carries over: a frame worth 2.5 steps runs 2 and leaves half a
    // step for the next.
    impl.accumulator += dt;
    int steps = 0;
    // The small slack keeps a frame of exactly one step from being lost to rounding.
    while (impl.accumulator + 1e-6f >= kFixedStep && steps < kMaxStepsPerFrame) {
        impl.accumulator -= kFixedStep;
        ++steps;
    }
    // At the limit the backlog is cut to one step at most: of a stall worth 20 steps, 8 run, 1 is
    // kept and 11 are dropped.
    if (steps == kMaxStepsPerFrame) impl.accumulator = std::min(impl.accumulator, kFixedStep);
    // The slack above can take the remainder slightly below zero.
    impl.accumulator = std::max(impl.accumulator, 0.f);
    // Without a step nothing is synced either; changes made by game code wait for the next frame
    // that steps.
    if (steps == 0) return;

    // Boxes go first, because sync_body looks at whether a body has a fixture before it sets the
    // mass by hand.
    for (auto& c : impl.colliders) sync_collider(impl.world, *c, this);
    for (auto& b : impl.bodies) sync_body(impl, *b);
    for (int i = 0; i < steps; ++i) {
        impl.world.Step(kFixedStep, kVelocityIterations, kPositionIterations);
        // The rail's solver leaves a trace of sideways drift under a push; a column stays a column.
        for (auto& b : impl.bodies)
            if (b->rail && b->body->GetPosition().x != b->railX)
                b->body->SetTransform({b->railX, b->body->GetPosition().y}, b->body->GetAngle());
    }
    // Once after the last step, so transforms show only the frame's final pose.
    for (auto& b : impl.bodies) write_back(*b);
}

}  // namespace engine
