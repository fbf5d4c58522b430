/*
 * Draws integers and floats from one shared 64-bit engine, unless scripted values are waiting in
 * the two queues, which are used up first. Integers and floats are queued apart, so a scripted
 * float does not affect integer draws. The engine starts from seed 1, so an unseeded run repeats
 * its draws.
 */
#include "engine/core/Random.h"

#include <random>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
std::mt19937_64 gEngine{1};
std::deque<int> gInts;
std::deque<float> gFloats;

// Our own mapping onto ranges, so draws are the same with every standard library.
std::uint64_t below(std::uint64_t n) {
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    std::uint64_t v;
    // With n = 6 the limit is UINT64_MAX - 3, a multiple of 6, and the four values from there up
    // are drawn again. n must not be 0, which Range ensures.
    do v = gEngine();
    while (v >= limit);
    return v % n;
}

float unit() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    const std::uint64_t bits = gEngine() >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    // Queued scripted draws stay in place; ClearScript drops them.
    gEngine.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range has only its lower bound to give.
    if (maxExclusive <= minInclusive) return minInclusive;
    if (!gInts.empty()) {
        const int v = gInts.front();
        // The value leaves the queue before the check, so a draw that throws is still used up.
        gInts.pop_front();
        if (v < minInclusive || v >= maxExclusive)
            throw std::out_of_range("scripted random integer " + std::to_string(v) + " outside [" +
                                    std::to_string(minInclusive) + ", " + std::to_string(maxExclusive) + ")");
        return v;
    }
    // Widened before subtracting, since the span can exceed an int: from -2147483648 to 2147483647
    // it is 4294967295.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!gFloats.empty()) {
        const float v = gFloats.front();
        gFloats.pop_front();
        return v;
    }
    const float u = unit();
    if (u >= 1.f) return maxInclusive;
    return minInclusive + (maxInclusive - minInclusive) * u;
}

float Random::value() {
    return Range(0.f, 1.f);
}

void Random::ScriptInts(std::initializer_list<int> draws) {
    gInts.insert(gInts.end(), draws.begin(), draws.end());
}
void Random::ScriptFloats(std::initializer_list<float> draws) {
    gFloats.insert(gFloats.end(), draws.begin(), draws.end());
}
void Random::ClearScript() {
    gInts.clear();
    gFloats.clear();
}
int Random::scriptedIntsLeft() {
    return static_cast<int>(gInts.size());
}
int Random::scriptedFloatsLeft() {
    return static_cast<int>(gFloats.size());
}

}  // namespace engine
