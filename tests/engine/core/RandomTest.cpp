/*
 * Checks the shared random generator in its two modes: draws from a seed, which can be repeated,
 * and scripted draws, which a test lists beforehand. Scripted values are used up first and in
 * order, with integers and floats counted separately.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"

namespace {

using engine::Random;

struct RandomTest : ::testing::Test {
    // The script is static, so values left over from one test would otherwise be drawn by the
    // next.
    void TearDown() override { Random::ClearScript(); }
};

TEST_F(RandomTest, IntegersStayInsideTheHalfOpenRangeAndReachBothEnds) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The five values are -2, -1, 0, 1 and 2; the upper bound 3 is left out.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(4, 4), 4);  // an empty range gives its lower bound
}

TEST_F(RandomTest, PickUsesOneIntegerDrawAsTheIndex) {
    const std::vector<char> list{'a', 'b', 'c'};
    Random::ScriptInts({2, 0});
    EXPECT_EQ(Random::Pick(list), 'c');
    EXPECT_EQ(Random::Pick(list), 'a');
    EXPECT_EQ(Random::scriptedIntsLeft(), 0);
    EXPECT_THROW(Random::Pick(std::vector<char>{}), std::out_of_range);
}

TEST_F(RandomTest, FloatsStayInsideTheClosedRange) {
    Random::Seed(7);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(0.5f, 1.5f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 1.5f);
        const float u = Random::value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
}

TEST_F(RandomTest, TheSameSeedGivesTheSameDraws) {
    // Alternates integer and float draws, so both kinds must follow the seed.
    auto draws = [] {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i)
            out.push_back(i % 2 ? Random::value() : static_cast<float>(Random::Range(0, 100)));
        return out;
    };
    Random::Seed(42);
    const auto first = draws();
    Random::Seed(42);
    EXPECT_EQ(draws(), first);
    Random::Seed(43);
    EXPECT_NE(draws(), first);
}

TEST_F(RandomTest, ScriptedDrawsComeFirstInOrderAndMustFitTheRange) {
    Random::ScriptInts({3, 0});
    Random::ScriptFloats({0.25f});
    EXPECT_EQ(Random::scriptedIntsLeft(), 2);
    EXPECT_EQ(Random::Range(0, 5), 3);
    EXPECT_EQ(Random::Range(0, 2), 0);
    EXPECT_EQ(Random::value(), 0.25f);
    EXPECT_EQ(Random::scriptedIntsLeft(), 0);
    EXPECT_EQ(Random::scriptedFloatsLeft(), 0);
    Random::ScriptInts({5});
    // Range(0, 5) ends at 4, so a scripted 5 throws instead of being adjusted to fit.
    EXPECT_THROW(Random::Range(0, 5), std::out_of_range);
}

}  // namespace
