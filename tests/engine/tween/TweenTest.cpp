/*
 * Checks how tweens move, finish, wait and stop as the harness runs frames. Each tween belongs to
 * a GameObject, and its handlers write into locals of the test, which are compared once the frames
 * have run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using engine::Tween;

struct TweenTest : ::testing::Test {
    testsupport::Harness h;
    GameObject* owner = GameObject::Create("owner");
};

TEST_F(TweenTest, AValueTweenEndsExactlyOnItsEndValueThenCompletesOnce) {
    std::vector<float> values;
    int completed = 0;
    Tween::Value(*owner, 600, 0, 0.5f, engine::Ease::OutQuint)
        .OnUpdate([&](float v) { values.push_back(v); })
        .OnComplete([&] {
            ++completed;
            EXPECT_EQ(values.back(), 0.f);
        });
    EXPECT_TRUE(Tween::IsTweening(*owner));
    // 0.5 s is 30 frames at 60 a second, so after 29 the tween is still running, and the 30th
    // brings both the end value and the completion.
    h.Frames(29);
    EXPECT_EQ(completed, 0);
    h.Frame();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(values.size(), 30u);
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_LT(values[i], values[i - 1]);
    h.Frames(3);
    EXPECT_EQ(values.size(), 30u);
    EXPECT_FALSE(Tween::IsTweening(*owner));
}

TEST_F(TweenTest, ColourAndScaleTweensReachTheirTargets) {
    engine::Color seen{};
    Tween::ColorValue(*owner, engine::Color::White(), {1, 1, 1, 0.4f}, 0.3f)
        .OnUpdateColor([&](engine::Color c) { seen = c; });
    Tween::Scale(*owner, {0.7f, 0.7f, 0.7f}, 0.3f);
    // Nine frames are 0.15 s, half of the tweens' time, so both must be between start and target.
    h.Frames(9);
    EXPECT_GT(seen.a, 0.4f);
    EXPECT_LT(seen.a, 1.f);
    EXPECT_LT(owner->transform().localScale.x, 1.f);
    h.Advance(0.3f);
    EXPECT_EQ(seen, (engine::Color{1, 1, 1, 0.4f}));
    EXPECT_EQ(owner->transform().localScale, (engine::Vec3{0.7f, 0.7f, 0.7f}));
}

TEST_F(TweenTest, StopAllAndDestroyingTheOwnerEndTweensWithoutCompletion) {
    GameObject* other = GameObject::Create("other");
    int updates = 0, completions = 0;
    for (GameObject* o : {owner, other})
        Tween::Value(*o, 0, 1, 1).OnUpdate([&](float) { ++updates; }).OnComplete([&] { ++completions; });
    h.Frame();
    EXPECT_EQ(updates, 2);
    Tween::StopAll(*owner);
    other->Destroy();
    EXPECT_FALSE(Tween::IsTweening(*owner));
    // Longer than the 1 s the tweens last, so one that was still running would have completed by
    // now.
    h.Advance(2);
    EXPECT_EQ(updates, 3);  // the other one's update in the frame it was destroyed
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenTest, ADelayHoldsTheFirstUpdateBack) {
    int updates = 0;
    Tween::Value(*owner, 0, 1, 0.1f).SetDelay(0.4f).OnUpdate([&](float) { ++updates; });
    // The delay takes 24 frames without an update; the first update comes on the 25th.
    h.Advance(0.4f);
    EXPECT_EQ(updates, 0);
    h.Frame();
    EXPECT_EQ(updates, 1);
}

TEST_F(TweenTest, ATweenStartedByACompletionHandlerRunsFromTheNextFrame) {
    std::vector<float> second;
    // This tween lasts a single frame, so its handler starts the second one while that frame's
    // tweens are being run. The new tween must not be moved in the same frame.
    Tween::Value(*owner, 0, 1, 1.f / 60).OnComplete([&] {
        Tween::Value(*owner, 5, 6, 1).OnUpdate([&](float v) { second.push_back(v); });
    });
    h.Frame();
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(Tween::IsTweening(*owner));
    h.Frame();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_GT(second[0], 5.f);
}

}  // namespace
