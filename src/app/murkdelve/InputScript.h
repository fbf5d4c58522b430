#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace app {

// A developer's script of timed pointer actions, for playtests that give the same game every
// run. One action a line: "SECONDS press X Y", "SECONDS move X Y", "SECONDS release",
// "SECONDS back" (the phone's Back key, Escape on a keyboard) or "SECONDS quit" (the window is
// closed, as by the player);
// SECONDS is game time, X and Y are canvas units (1080 x 1920, origin top-left, y down, as in a
// full-size screenshot). Blank lines and lines starting with '#' are skipped.
struct PointerAction {
    enum class Kind { Press, Move, Release, Back, Quit };
    double time = 0;
    Kind kind = Kind::Move;
    float x = 0, y = 0;  // a release happens where the pointer last was; back and quit have no point
};

class InputScript {
  public:
    // The actions of `text`, or the one-line reason it was refused (naming the line).
    struct Parsed;
    static Parsed Parse(const std::string& text);

    InputScript() = default;
    explicit InputScript(std::vector<PointerAction> actions) : actions_(std::move(actions)) {}

    // Hands out, in order, the actions due by `gameTime` that were not handed out yet.
    std::vector<PointerAction> TakeDue(double gameTime);
    bool finished() const { return next_ >= actions_.size(); }
    const std::vector<PointerAction>& actions() const { return actions_; }

  private:
    std::vector<PointerAction> actions_;
    std::size_t next_ = 0;
};

struct InputScript::Parsed {
    InputScript script;
    std::string error;
    bool ok() const { return error.empty(); }
};

}  // namespace app
