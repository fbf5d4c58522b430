#pragma once
#include <string>

namespace game {

// What the battle hints keep in the options file beside the save: whether each hint has shown, and
// whether the rules view asked for them all again. The hints of a battle and the rules view of the
// menu both read and write them, so they live below either scene.
class HintFlags {
  public:
    HintFlags() = delete;

    enum class Hint { Drag, ShortChain, TileCount, Swipe, Spells };
    static constexpr int kHintCount = 5;
    // Set by ShowAgain, cleared when the battle it asked for has ended.
    static constexpr const char* kAgainFlag = "hintsAgain";

    // The options' names of the hints ("hintShown.drag" ...), each true once its hint has shown.
    static std::string FlagName(Hint hint);
    // Every hint unshown again, and the next battle teaches whatever the profile.
    static void ShowAgain();
};

}  // namespace game
