/*
 * Turns the command line into LaunchOptions in one pass, then checks the result as a whole. Plain
 * flags and text options are settled by two tables handed to OptionReader; --seed, --window and
 * --after are read by hand because their values have ranges or parts. Rules about which options go
 * together wait until the loop is over, so the order of the arguments does not matter. The first
 * problem found ends the parse with its reason in ParsedOptions::error. The help text repeats the
 * options by hand and has to follow changes here.
 */
#include "app/murkdelve/LaunchOptions.h"

#include "app/common/OptionReader.h"

#ifndef MURKDELVE_VERSION
#define MURKDELVE_VERSION "0.0.0"
#endif

namespace app {

namespace {

// Inclusive, like kMaxAfterSeconds. The refusal messages below spell both limits out as text, so
// change them together.
constexpr int kMaxWindowSide = 16384;
constexpr double kMaxAfterSeconds = 3600;

bool parse_side(const std::string& s, int& out) {
    return ReadCount(s, 1, kMaxWindowSide, out);
}

bool parse_seconds(const std::string& s, double& out) {
    return ReadDecimal(s, out) && out <= kMaxAfterSeconds;
}

}  // namespace

ParsedOptions ParseLaunchOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    LaunchOptions& o = parsed.options;
    bool sawAfter = false;
    // Returns a copy of `parsed` with the reason set. Options read before the failure stay in it,
    // so a caller has to ask ok() before using them.
    auto fail = [&](std::string why) {
        parsed.error = std::move(why);
        return parsed;
    };

    // The options that take no value, each setting its flag.
    const OptionReader::Flags flags{{"--help", &o.help},
                                    {"-h", &o.help},
                                    {"--version", &o.version},
                                    {"--fullscreen", &o.fullscreen},
                                    {"--time-start", &o.timeStart},
                                    {"--developer", &o.developer}};
    // The options that take a text, each with what it must not be without.
    const OptionReader::Texts texts{
        {"--data-dir", {&o.dataDir, "a folder"}},     {"--screenshot", {&o.screenshot, "a PNG file name"}},
        {"--scene", {&o.scene, "a scene name"}},      {"--input", {&o.inputFile, "a script file"}},
        {"--record", {&o.recordFile, "a file name"}}, {"--replay", {&o.replayFile, "a replay file"}}};
    OptionReader reader(args);
    while (reader.Next()) {
        const std::string& name = reader.name();
        auto value = [&](std::string& out) { return reader.Value(out); };
        // A true result means the tables settled this option, well or badly; `error` tells which.
        // The options below are reached only when it returns false.
        if (std::string error; reader.Take(flags, texts, error)) {
            if (!error.empty()) return fail(error);
            continue;
        }

        std::string v;
        if (name == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v) || !ReadUnsigned(v, seed))
                return fail("--seed needs a whole number from 0 to 18446744073709551615");
            // Set only after the whole value was read. An explicit seed of 0 therefore differs
            // from no seed, which leaves the optional empty.
            o.seed = seed;
        } else if (name == "--window") {
            // Splits at the first 'x': "540x960" gives position 3, so "540" and "960". A missing
            // value and a missing 'x' both end as npos, which must be tested first, because npos +
            // 1 wraps to 0 and would take the whole text as the height.
            const auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !parse_side(v.substr(0, x), o.windowWidth) ||
                !parse_side(v.substr(x + 1), o.windowHeight))
                return fail("--window needs a size WxH such as 540x960 (1 to 16384 each)");
            o.windowSet = true;
        } else if (name == "--after") {
            if (!value(v) || !parse_seconds(v, o.after)) return fail("--after needs seconds from 0 to 3600");
            // Needed beside `after`, whose default of 0 is also a value the player may give.
            sawAfter = true;
        } else if (name.rfind("-", 0) == 0) {
            // Anything that starts with '-' is taken for a misspelt option, the rest for a stray
            // argument.
            return fail("unknown option " + name);
        } else {
            return fail("unexpected argument " + name);
        }
    }
    if (sawAfter && o.screenshot.empty()) return fail("--after goes with --screenshot");
    // A replay may have --screenshot without --after, since it has a last frame of its own to
    // save. That is why the demand for --after sits in the else branch.
    if (!o.replayFile.empty()) {
        // A replay brings its own seed, scene and input.
        if (o.seed) return fail("--seed does not go with --replay, which has its own");
        if (!o.scene.empty()) return fail("--scene does not go with --replay, which has its own");
        if (!o.inputFile.empty()) return fail("--input does not go with --replay, which has its own input");
        if (!o.recordFile.empty()) return fail("--record does not go with --replay");
        if (o.developer) return fail("--developer does not go with --replay, which says whether it had it");
    } else if (!o.screenshot.empty() && !sawAfter) {
        return fail("--screenshot needs --after SECONDS");
    }
    if (o.timeStart && (!o.screenshot.empty() || !o.scene.empty() || !o.replayFile.empty()))
        return fail("--time-start goes without --screenshot, --scene and --replay");
    return parsed;
}

std::string LaunchHelp() {
    return "Usage: murkdelve [options]\n"
           "  --data-dir DIR        keep the save file (bc.dat) in DIR instead of the preference folder\n"
           "  --seed N              seed the random draws (same seed, same game)\n"
           "  --window WxH          window size in pixels (default 540x960)\n"
           "  --fullscreen          fill the screen\n"
           "  --screenshot FILE     with --after: run that long at 60 frames a second of game time,\n"
           "  --after SECONDS       save the last frame as a PNG and quit\n"
           "  --scene NAME          start in the named scene (Menu, Game) after the usual start-up\n"
           "  --input FILE          play a script of timed pointer actions, one a line:\n"
           "                        SECONDS press X Y | SECONDS move X Y | SECONDS release\n"
           "                        SECONDS quit (as if the window were closed)\n"
           "                        (game seconds; canvas units 1080 x 1920, origin top-left)\n"
           "  --time-start          print the milliseconds from launch to the first menu frame and\n"
           "                        the longest frame on the way, then quit\n"
           "  --developer           offer the developer panel in the menu (open locations at will)\n"
           "  --record FILE         write a replay of this game: the seed, the starting data folder,\n"
           "                        every frame's duration and every pointer event\n"
           "  --replay FILE         play a replay again, frame for frame, into an empty --data-dir\n"
           "                        (or a temporary folder); with --screenshot FILE the last frame\n"
           "                        (or the one at --after SECONDS) is saved\n"
           "  --version             show the version\n"
           "  --help                show this text\n";
}

std::string VersionLine() {
    // The std::string comes first because two string literals cannot be joined with +.
    return std::string("murkdelve ") + MURKDELVE_VERSION;
}

}  // namespace app
