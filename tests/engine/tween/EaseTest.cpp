/*
 * Checks each listed easing at its two ends and at a quarter of the way, and that the elastic one
 * rises above its end value in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

TEST(EaseTest, EveryEasingRunsFromZeroToOneThroughItsCurve) {
    struct Case {
        Ease ease;
        const char* name;
        float atQuarter;  // the curve's value at t = 0.25, from its formula
    };
    // This is 1 - t at t = 0.25, the base of the Out powers: OutQuad gives 1 - 0.5625 = 0.4375.
    const float u = 0.75f;
    const Case cases[] = {
        {Ease::Linear, "linear", 0.25f},
        {Ease::OutQuad, "easeOutQuad", 1 - u * u},
        {Ease::OutCubic, "easeOutCubic", 1 - u * u * u},
        {Ease::OutQuart, "easeOutQuart", 1 - u * u * u * u},
        {Ease::OutQuint, "easeOutQuint", 1 - u * u * u * u * u},
        {Ease::InQuart, "easeInQuart", 0.25f * 0.25f * 0.25f * 0.25f},
        // 2^(-2.5) * sin((0.25 - 0.075) * 2 pi / 0.3) + 1
        {Ease::OutElastic, "easeOutElastic",
         1 + std::pow(2.f, -2.5f) * std::sin(0.175f * 2 * 3.14159265f / 0.3f)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Evaluate(c.ease, 0), 0.f) << c.name;
        // Compared exactly: the elastic formula by itself gives about 1.0005 at t = 1, which would
        // fail here.
        EXPECT_EQ(engine::Evaluate(c.ease, 1), 1.f) << c.name;
        EXPECT_NEAR(engine::Evaluate(c.ease, 0.25f), c.atQuarter, 1e-5) << c.name;
    }
}

TEST(EaseTest, ElasticOvershootsOneBeforeSettling) {
    float highest = 0;
    for (int i = 0; i <= 100; ++i) highest = std::max(highest, engine::Evaluate(Ease::OutElastic, i / 100.f));
    EXPECT_GT(highest, 1.f);
}

}  // namespace
