#pragma once

namespace engine {

enum class Ease { Linear, OutQuint, OutQuart, OutQuad, OutCubic, OutElastic, InQuart };

// The eased fraction for t in [0, 1]: Evaluate(e, 0) = 0, Evaluate(e, 1) = 1.
float Evaluate(Ease ease, float t);

}  // namespace engine
