/*
 * Turns script text into a list of timed pointer actions and plays it back by game time. Parse
 * checks each line as it reads it and stops at the first bad one, so a script that passes has
 * times that never go back and presses and releases that pair up in order. TakeDue relies on that
 * order: it moves a single cursor forward and stops at the first action not yet due.
 */
#include "app/murkdelve/InputScript.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/murkdelve/WordLines.h"

namespace app {

namespace {

constexpr double kMaxSeconds = 3600;
constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;

// A minus sign is let through on purpose of the range checks: "-5" as a coordinate is reported as
// off the canvas, not as a missing point. Infinity and NaN are refused here.
bool parse_number(const std::string& s, double& out) {
    if (s.empty() || s[0] == '+' || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace

InputScript::Parsed InputScript::Parse(const std::string& text) {
    Parsed parsed;
    std::vector<PointerAction> actions;
    std::istringstream in(text);
    int number = 0;
    double lastTime = 0;
    bool held = false;
    // Returns a copy of `parsed` whose script is still empty, since the script is filled in only
    // after the last line has passed.
    auto fail = [&](const std::string& why) {
        parsed.error = "line " + std::to_string(number) + ": " + why;
        return parsed;
    };

    std::vector<std::string> w;
    while (NextWordLine(in, number, w)) {
        PointerAction a;
        if (!parse_number(w[0], a.time) || a.time < 0 || a.time > kMaxSeconds)
            return fail("the time must be seconds from 0 to 3600, not \"" + w[0] + "\"");
        // Equal times are allowed, so a press and a release may share one moment; they keep the
        // order of their lines.
        if (a.time < lastTime) return fail("the time goes back");
        if (w.size() < 2) return fail("an action (press, move, release, back, quit) must follow the time");

        const std::string& verb = w[1];
        if (verb == "press" || verb == "move") {
            a.kind = verb == "press" ? PointerAction::Kind::Press : PointerAction::Kind::Move;
            double x = 0, y = 0;
            if (w.size() != 4 || !parse_number(w[2], x) || !parse_number(w[3], y))
                return fail(verb + " needs the canvas point X Y");
            // The edges count as inside: x = 1080 and y = 1920 are accepted.
            if (x < 0 || x > kCanvasWidth || y < 0 || y > kCanvasHeight)
                return fail("the point lies off the 1080 x 1920 canvas");
            // Only a press depends on the pointer being up; a move is accepted either way. A
            // script may also end with the pointer still down.
            if (a.kind == PointerAction::Kind::Press && held) return fail("press while the pointer is down");
            a.x = static_cast<float>(x);
            a.y = static_cast<float>(y);
            if (a.kind == PointerAction::Kind::Press) held = true;
        } else if (verb == "release") {
            if (w.size() != 2) return fail("release takes nothing after it");
            if (!held) return fail("release without a press");
            a.kind = PointerAction::Kind::Release;
            held = false;
        } else if (verb == "back" || verb == "quit") {
            if (w.size() != 2) return fail(verb + " takes nothing after it");
            a.kind = verb == "back" ? PointerAction::Kind::Back : PointerAction::Kind::Quit;
        } else {
            return fail("unknown action \"" + verb + "\" (press, move, release, back, quit)");
        }
        lastTime = a.time;
        actions.push_back(a);
    }
    parsed.script = InputScript(std::move(actions));
    return parsed;
}

std::vector<PointerAction> InputScript::TakeDue(double gameTime) {
    std::vector<PointerAction> due;
    // Frame times add up with rounding: a hair's tolerance keeps "1.50" in the frame starting at 1.5.
    constexpr double kTolerance = 1e-6;
    // At gameTime 1.4999995 an action at 1.5 is due, as 1.5 <= 1.5000005. Advancing next_ hands
    // each action out once, and a long frame returns several together.
    while (next_ < actions_.size() && actions_[next_].time <= gameTime + kTolerance)
        due.push_back(actions_[next_++]);
    return due;
}

}  // namespace app
