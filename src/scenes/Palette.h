#pragma once
#include "engine/core/Math.h"

// The menu screens' colours: near-black stone, bone-white lettering, iron and embers.
namespace scenes::palette {

inline constexpr engine::Color kNight{0.05f, 0.04f, 0.06f, 1};
inline constexpr engine::Color kPit{0.02f, 0.015f, 0.02f, 1};
inline constexpr engine::Color kIron{0.20f, 0.16f, 0.15f, 1};
inline constexpr engine::Color kBone{0.90f, 0.83f, 0.66f, 1};
inline constexpr engine::Color kAsh{0.60f, 0.55f, 0.50f, 1};
inline constexpr engine::Color kEmber{0.78f, 0.25f, 0.10f, 1};
inline constexpr engine::Color kBlood{0.46f, 0.07f, 0.06f, 1};

}  // namespace scenes::palette
