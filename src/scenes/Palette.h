#pragma once
#include "engine/core/Math.h"

// The screens' colours: near-black stone, bone-white lettering, iron, bronze and embers.
namespace scenes::palette {

inline constexpr engine::Color kNight{0.05f, 0.04f, 0.06f, 1};
inline constexpr engine::Color kPit{0.02f, 0.015f, 0.02f, 1};
inline constexpr engine::Color kIron{0.20f, 0.16f, 0.15f, 1};
inline constexpr engine::Color kBone{0.90f, 0.83f, 0.66f, 1};
inline constexpr engine::Color kAsh{0.60f, 0.55f, 0.50f, 1};
inline constexpr engine::Color kEmber{0.78f, 0.25f, 0.10f, 1};
inline constexpr engine::Color kBlood{0.46f, 0.07f, 0.06f, 1};

// Opaque on purpose: the software renderer blends a translucent full-width panel at several
// times the cost of copying it, and nothing behind the battle screen's panels needs to show through.
inline constexpr engine::Color kPanelFill{0.085f, 0.065f, 0.075f, 1};
inline constexpr engine::Color kBronze{0.52f, 0.38f, 0.20f, 1};
inline constexpr engine::Color kDimBronze{0.30f, 0.22f, 0.13f, 1};
inline constexpr engine::Color kGold{0.85f, 0.70f, 0.36f, 1};
inline constexpr engine::Color kShade{0, 0, 0, 0.74f};

}  // namespace scenes::palette
