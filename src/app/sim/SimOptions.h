#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app::sim {

// How the bot's finger chooses what to do on the board.
enum class Policy {
    Greedy,  // the longest chain; spells and turns when they help
    Random,  // any legal chain
    Idle,    // never touches the screen (a game that stands still, for the watchdog)
};

const char* PolicyName(Policy policy);

// What the simulator was started with.
struct SimOptions {
    std::uint64_t seed = 1;
    std::optional<double> hours;  // game hours per seed; empty: the 20-hour cap
    std::optional<int> visits;    // finished visits per seed
    Policy policy = Policy::Greedy;
    int seeds = 0;        // how many seeds from `seed` on; 0: as many as jobs
    int jobs = 0;         // seeds played side by side; 0: one per core
    std::string dataDir;  // empty: a fresh temporary folder per seed
    bool keep = false;    // keep the temporary folders
    std::string csvFile;
    std::string plotFile;
    bool help = false;
    // The run of one seed inside a child process, its records on standard output.
    bool worker = false;

    // Game seconds a seed may play: --hours, else the cap of 20 game hours.
    double GameSecondsLimit() const;
    // Neither --hours nor --visits: play until every location is open and every boss beaten.
    bool UntilCampaignDone() const { return !hours && !visits; }
};

// The parsed options, or the one-line reason they were refused.
struct ParsedSimOptions {
    SimOptions options;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name. Values follow their option as the next argument
// or after '=' ("--seed 7", "--seed=7").
ParsedSimOptions ParseSimOptions(const std::vector<std::string>& args);

// The --help text.
std::string SimHelp();

// The arguments that make a child process play seed `seed` of `options` into `dataDir`.
std::vector<std::string> WorkerArguments(const SimOptions& options, std::uint64_t seed,
                                         const std::string& dataDir);

}  // namespace app::sim
