#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/Harness.h"

namespace {

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;
using C = Rigidbody2D::Constraints;

// A falling box: a body with a unit (or given) box, placed in its parent's space.
GameObject* body(Vec2 at, C constraints = C::None, GameObject* parent = nullptr, Vec2 size = {1, 1}) {
    GameObject* o = GameObject::Create("box", parent);
    o->transform().localPosition = {at.x, at.y, 0};
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>()->size = size;
    rb->SetConstraints(constraints);
    return o;
}

// A static border: a collider without a body.
GameObject* wall(Vec2 at, Vec2 size) {
    GameObject* o = GameObject::Create("wall");
    o->transform().localPosition = {at.x, at.y, 0};
    o->AddComponent<BoxCollider2D>()->size = size;
    return o;
}

Vec3 world(const GameObject* o) {
    return o->transform().position();
}

TEST(PhysicsTest, FiveBoxesDroppedOnAFloorComeToRestStacked) {
    for (C c : {C::None, C::FreezeRotation, C::FreezePositionXAndRotation}) {
        testsupport::Harness h;
        wall({0, -0.5f}, {10, 1});  // top face at y = 0
        std::vector<GameObject*> boxes;
        for (int i = 0; i < 5; ++i) boxes.push_back(body({0, 2.f + 1.6f * i}, c));
        h.Advance(4);
        std::vector<float> ys;
        for (GameObject* b : boxes) {
            ys.push_back(world(b).y);
            const Vec2 v = b->GetComponent<Rigidbody2D>()->velocity();
            EXPECT_LT(std::hypot(v.x, v.y), 0.05f) << static_cast<int>(c);
            EXPECT_NEAR(world(b).x, 0, 0.05f) << static_cast<int>(c);
        }
        // Dropped in order from the bottom up, so they land in that order.
        EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end())) << static_cast<int>(c);
        EXPECT_NEAR(ys[0], 0.5f, 0.03f) << static_cast<int>(c);
        for (int i = 1; i < 5; ++i)
            EXPECT_NEAR(ys[i] - ys[i - 1], 1.f, 0.03f) << static_cast<int>(c) << " box " << i;
    }
}

TEST(PhysicsTest, AVerticalOnlyBodyKeepsItsXExactlyEvenWhenPushedSideways) {
    testsupport::Harness h;
    wall({0, -0.5f}, {20, 1});
    GameObject* tile = body({0.3f, 3}, C::FreezePositionXAndRotation);
    GameObject* pusher = body({-3, 3}, C::None);
    pusher->GetComponent<Rigidbody2D>()->SetVelocity({12, 0});
    const float startY = world(tile).y;
    float pusherMaxX = -10;
    for (int f = 0; f < 120; ++f) {
        h.Frame();
        ASSERT_EQ(world(tile).x, 0.3f) << "frame " << f;
        pusherMaxX = std::max(pusherMaxX, world(pusher).x);
    }
    // The pusher really reached the tile and was stopped by it, not passed through.
    EXPECT_GT(pusherMaxX, -1.f);
    EXPECT_LT(pusherMaxX, 0.3f);
    EXPECT_LT(world(tile).y, startY - 1.f);
    EXPECT_NEAR(world(tile).y, 0.5f, 0.03f);
}

TEST(PhysicsTest, AFrozenBodyTurnsWithItsParentAndThenFallsWhenReleased) {
    testsupport::Harness h;
    wall({0, -3.5f}, {20, 1});  // floor top at y = -3
    GameObject* board = GameObject::Create("board");
    GameObject* tile = body({1, 0}, C::FreezeAll, board);
    h.Advance(1);
    // Gravity does not move a frozen body.
    EXPECT_EQ(tile->transform().localPosition, (Vec3{1, 0, 0}));

    board->transform().localEulerAngles.z = 90;
    h.Frame();
    EXPECT_NEAR(world(tile).x, 0, 1e-5);
    EXPECT_NEAR(world(tile).y, 1, 1e-5);
    EXPECT_EQ(tile->transform().localPosition, (Vec3{1, 0, 0}));

    // Its box went along: a box dropped onto the new place lands on it.
    GameObject* dropped = body({0, 3});
    h.Advance(2);
    EXPECT_NEAR(world(dropped).y, 2, 0.03f);

    // Released to move vertically, it falls straight down in the turned board's space.
    dropped->Destroy();
    tile->GetComponent<Rigidbody2D>()->SetConstraints(C::FreezePositionXAndRotation);
    h.Advance(2);
    EXPECT_NEAR(world(tile).x, 0, 1e-5);
    EXPECT_NEAR(world(tile).y, -2.5f, 0.03f);
    EXPECT_NEAR(tile->transform().localPosition.y, 0, 1e-5);  // the board's x axis points up now
}

TEST(PhysicsTest, TilesOfATurnedBoardFallTowardItsNewBottomBorder) {
    testsupport::Harness h;
    // A 3 x 3 board, cells 0.88 apart, walled in on all four sides by its own borders.
    GameObject* board = GameObject::Create("board");
    auto border = [&](Vec2 at, Vec2 size) {
        GameObject* o = GameObject::Create("border", board);
        o->transform().localPosition = {at.x, at.y, 0};
        o->AddComponent<BoxCollider2D>()->size = size;
    };
    border({0, -1.57f}, {3, 0.5f});
    border({0, 1.57f}, {3, 0.5f});
    border({-1.57f, 0}, {0.5f, 3});
    border({1.57f, 0}, {0.5f, 3});
    GameObject* left = body({-0.88f, -0.88f}, C::FreezePositionXAndRotation, board, {0.86f, 0.86f});
    GameObject* right = body({0.88f, -0.88f}, C::FreezePositionXAndRotation, board, {0.86f, 0.86f});
    h.Advance(0.5f);
    ASSERT_NEAR(world(right).y, -0.89f, 0.02f);

    // A quarter turn counter-clockwise with the tiles frozen: the old left side is the bottom.
    for (GameObject* t : {left, right}) t->GetComponent<Rigidbody2D>()->SetConstraints(C::FreezeAll);
    for (int f = 1; f <= 30; ++f) {
        board->transform().localEulerAngles.z = 3.f * f;
        h.Frame();
    }
    for (GameObject* t : {left, right})
        t->GetComponent<Rigidbody2D>()->SetConstraints(C::FreezePositionXAndRotation);
    h.Advance(2);
    EXPECT_NEAR(world(left).x, 0.89f, 0.02f);
    EXPECT_NEAR(world(left).y, -0.89f, 0.02f);  // on the turned border
    EXPECT_NEAR(world(right).x, world(left).x, 1e-4);
    EXPECT_NEAR(world(right).y, world(left).y + 0.86f, 0.02f);  // fell onto the other tile
}

TEST(PhysicsTest, GameCodeMovingATransformTeleportsItsBody) {
    testsupport::Harness h;
    GameObject* floor = wall({0, -0.5f}, {10, 1});
    GameObject* box = body({2, 0.5f}, C::FreezePositionXAndRotation);
    h.Advance(0.5f);
    ASSERT_NEAR(world(box).y, 0.5f, 0.03f);

    // Put into another column: it falls there, held to the new x.
    box->transform().localPosition = {-1, 4, 0};
    h.Advance(2);
    EXPECT_EQ(world(box).x, -1.f);
    EXPECT_NEAR(world(box).y, 0.5f, 0.03f);

    // A static border follows its transform as well.
    floor->transform().localPosition = {0, -2.5f, 0};
    h.Advance(2);
    EXPECT_NEAR(world(box).y, -1.5f, 0.03f);
}

TEST(PhysicsTest, AnInactiveBodyNeitherMovesNorBlocksAndRestartsAtRest) {
    testsupport::Harness h;
    wall({0, -0.5f}, {10, 1});
    GameObject* lower = body({0, 0.5f});
    GameObject* upper = body({0, 1.5f});
    h.Advance(0.5f);
    upper->SetActive(false);
    const Vec3 parked = world(upper);
    lower->SetActive(false);
    h.Advance(1);
    EXPECT_EQ(world(upper), parked);

    // Switched on above an empty floor (the lower box is off), it starts from rest there.
    upper->transform().localPosition = {0, 3, 0};
    upper->SetActive(true);
    h.Frame();
    EXPECT_LT(std::fabs(upper->GetComponent<Rigidbody2D>()->velocity().y), 0.5f);
    h.Advance(2);
    EXPECT_NEAR(world(upper).y, 0.5f, 0.03f);

    // A destroyed body is gone from the world too: nothing holds the box above any more.
    lower->SetActive(true);
    lower->transform().localPosition = {0, 0.5f, 0};
    upper->transform().localPosition = {0, 1.5f, 0};
    h.Advance(1);
    ASSERT_NEAR(world(upper).y, 1.5f, 0.03f);
    lower->Destroy();
    h.Advance(1);
    EXPECT_NEAR(world(upper).y, 0.5f, 0.03f);
}

TEST(PhysicsTest, ContainsWorldPointFollowsTheTurnScaleAndOffsetOfTheBox) {
    struct Case {
        const char* what;
        float angle;
        Vec3 scale;
        Vec2 offset;
        Vec2 point;
        bool inside;
    };
    // A 2 x 1 box whose object stands at (1, 1).
    const Case cases[] = {
        {"upright, long side", 0, {1, 1, 1}, {}, {1.9f, 1.2f}, true},
        {"upright, beyond the short side", 0, {1, 1, 1}, {}, {1.2f, 1.6f}, false},
        {"quarter turn, long side now vertical", 90, {1, 1, 1}, {}, {1.2f, 1.9f}, true},
        {"quarter turn, old long side", 90, {1, 1, 1}, {}, {1.9f, 1.2f}, false},
        {"eighth turn, corner cut off", 45, {1, 1, 1}, {}, {1.9f, 0.55f}, false},
        {"eighth turn, along the diagonal", 45, {1, 1, 1}, {}, {1.6f, 1.6f}, true},
        {"scaled twice", 0, {2, 2, 1}, {}, {2.9f, 1.9f}, true},
        {"scaled twice, outside", 0, {2, 2, 1}, {}, {3.1f, 1}, false},
        {"offset to the right", 0, {1, 1, 1}, {1, 0}, {2.9f, 1}, true},
        {"offset, old centre's left edge", 0, {1, 1, 1}, {1, 0}, {0.1f, 1}, false},
        {"offset turns with the box", 90, {1, 1, 1}, {1, 0}, {1, 2.9f}, true},
    };
    testsupport::Harness h;
    for (bool dynamic : {false, true}) {
        for (const Case& c : cases) {
            GameObject* o = GameObject::Create("box");
            o->transform().localPosition = {1, 1, 0};
            o->transform().localEulerAngles.z = c.angle;
            o->transform().localScale = c.scale;
            if (dynamic) o->AddComponent<Rigidbody2D>()->SetConstraints(C::FreezeAll);
            auto* box = o->AddComponent<BoxCollider2D>();
            box->size = {2, 1};
            box->offset = c.offset;
            box->isTrigger = dynamic;
            EXPECT_EQ(box->ContainsWorldPoint(c.point), c.inside)
                << c.what << (dynamic ? " (body)" : " (static)");
            o->Destroy();
        }
        h.Frame();
    }
}

}  // namespace
