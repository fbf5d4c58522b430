#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the game was started with.
struct LaunchOptions {
    std::string dataDir;                // empty: the player's preference folder
    std::optional<std::uint64_t> seed;  // empty: a fresh seed (screenshots use 0)
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowSet = false;  // --window was given
    bool fullscreen = false;
    std::string screenshot;  // PNG to write after `after` seconds of game time, then quit
    double after = 0;
    std::string scene;       // boot straight into this registered scene (developer playtests)
    std::string inputFile;   // a script of timed pointer actions (see InputScript.h)
    std::string recordFile;  // write a replay of this game here (see Replay.h)
    std::string replayFile;  // play this replay instead of the player's input
    bool developer = false;  // the menu offers the developer panel (location unlocks)
    // Print how long the start took (to the first menu frame, the longest frame) and quit.
    bool timeStart = false;
    bool help = false;
    bool version = false;
};

// The parsed options, or the one-line reason they were refused.
struct ParsedOptions {
    LaunchOptions options;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name. Values follow their option as the next argument
// or after '=' ("--seed 7", "--seed=7").
ParsedOptions ParseLaunchOptions(const std::vector<std::string>& args);

// The --help text.
std::string LaunchHelp();

// The --version line: the program's name and its version.
std::string VersionLine();

}  // namespace app
