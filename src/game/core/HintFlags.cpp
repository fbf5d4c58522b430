/*
 * Builds option names for hints and rearms them through LocalOptions, where each SetFlag call
 * stores separately.
 */
#include "game/core/HintFlags.h"

#include "game/core/LocalOptions.h"

namespace game {

namespace {

// Indexed by the Hint value, so the order must match the enum: Swipe is 3, "swipe".
constexpr const char* kNames[HintFlags::kHintCount] = {"drag", "shortChain", "tileCount", "swipe", "spells"};

}  // namespace

std::string HintFlags::FlagName(Hint hint) {
    return std::string("hintShown.") + kNames[static_cast<int>(hint)];
}

void HintFlags::ShowAgain() {
    LocalOptions& options = LocalOptions::Get();
    for (int i = 0; i < kHintCount; ++i) options.SetFlag(FlagName(static_cast<Hint>(i)), false);
    options.SetFlag(kAgainFlag, true);
}

}  // namespace game
