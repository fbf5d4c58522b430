#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace engine {

// Uniform random numbers: integers in [a, b) (b excluded), floats in [a, b].
// Seedable; tests may script the next draws, which are then returned in order (a scripted
// integer must lie in the asked range, a scripted float is returned as it is).
class Random {
  public:
    static void Seed(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    // An element chosen with one integer draw; an empty list throws std::out_of_range.
    template <class T>
    static const T& Pick(const std::vector<T>& list) {
        return list.at(static_cast<std::size_t>(Range(0, static_cast<int>(list.size()))));
    }

    static void ScriptInts(std::initializer_list<int> draws);
    static void ScriptFloats(std::initializer_list<float> draws);
    static void ClearScript();
    // Integer draws still queued; a test can check all scripted draws were used.
    static int scriptedIntsLeft();
    static int scriptedFloatsLeft();
};

}  // namespace engine
