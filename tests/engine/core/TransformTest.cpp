/*
 * Checks that a child's world position comes from its own local position put through its parent's
 * scale, turn and move, and that the way back works too. Both tests create the Harness first, set
 * local values on a parent, hang a child under it and then ask the child for world values. The
 * first walks a table of hand-worked cases in both directions, while the second writes a world
 * position and reads it back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

struct Case {
    const char* what;
    Vec3 parentPos;
    float parentAngle;
    Vec3 parentScale;
    Vec3 childPos;
    Vec2 world;  // worked out by hand
};

TEST(TransformTest, WorldPositionGoesThroughTheParentsMoveTurnAndScale) {
    // The last case shows the order: the child's (1, 0) is scaled to (2, 0), turned by 180 degrees
    // to (-2, 0), then moved to (-1, 1). Moving before turning would give (-3, -1) instead.
    const Case cases[] = {
        {"moved", {1, 2, 0}, 0, {1, 1, 1}, {3, 4, 0}, {4, 6}},
        {"turned a quarter", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1}},
        {"scaled", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, {2, 3}},
        {"all three", {1, 1, 0}, 180, {2, 2, 1}, {1, 0, 0}, {-1, 1}},
    };
    testsupport::Harness h;
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("parent");
        parent->transform().localPosition = c.parentPos;
        parent->transform().localEulerAngles.z = c.parentAngle;
        parent->transform().localScale = c.parentScale;
        GameObject* child = GameObject::Create("child", parent);
        child->transform().localPosition = c.childPos;
        const Vec3 w = child->transform().position();
        EXPECT_NEAR(w.x, c.world.x, 1e-5) << c.what;
        EXPECT_NEAR(w.y, c.world.y, 1e-5) << c.what;
        // The same numbers backwards: the parent must undo its move, turn and scale in reverse
        // order to get the child's local position again.
        const Vec2 back = parent->transform().InverseTransformPoint(c.world);
        EXPECT_NEAR(back.x, c.childPos.x, 1e-5) << c.what;
        EXPECT_NEAR(back.y, c.childPos.y, 1e-5) << c.what;
    }
}

TEST(TransformTest, SetPositionPlacesTheObjectInWorldSpaceUnderATurnedParent) {
    testsupport::Harness h;
    GameObject* parent = GameObject::Create("parent");
    parent->transform().localPosition = {-10, 0, 0};
    parent->transform().localEulerAngles.z = -90;
    GameObject* child = GameObject::Create("child", parent);
    // Seen from the parent the target is (11, 2) away, and undoing the -90 turn makes that the
    // local position (-2, 11).
    child->transform().SetPosition({1, 2, 0});
    EXPECT_NEAR(child->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 2, 1e-5);
    EXPECT_FLOAT_EQ(child->transform().rotationZ(), -90);
}

}  // namespace
