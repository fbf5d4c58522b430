/*
 * Turns a clamped time fraction into an eased one; the Out curves work on the time left, so at t =
 * 0.5 OutQuad gives 0.75 while InQuart gives 0.0625.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float u = 1 - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuint:
            return 1 - u * u * u * u * u;
        case Ease::OutQuart:
            return 1 - u * u * u * u;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutElastic: {
            // At 1 the formula would leave about 0.0005 too much. In between it overshoots: t =
            // 0.15 gives about 1.35.
            if (t == 0 || t == 1) return t;
            constexpr float period = 0.3f;
            return std::pow(2.f, -10 * t) * std::sin((t - period / 4) * (2 * kPi) / period) + 1;
        }
    }
    return t;
}

}  // namespace engine
