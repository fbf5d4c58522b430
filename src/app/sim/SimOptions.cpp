/*
 * Turns the command line into SimOptions and turns SimOptions back into a command line for the
 * child processes. ParseSimOptions stops at the first bad argument and returns its reason in the
 * error text, so the options count only when that text is empty. WorkerArguments writes a subset
 * of the same options in the same spelling, which the child reads again through ParseSimOptions.
 * An option that changes how a seed plays therefore has to be added to both functions, and to the
 * help text as well.
 */
#include "app/sim/SimOptions.h"

#include <cstdio>

#include "app/common/OptionReader.h"

namespace app::sim {

namespace {

constexpr double kDefaultHours = 20;
constexpr double kMaxHours = 10000;
constexpr int kMaxVisits = 1000000;
constexpr int kMaxJobs = 1024;
constexpr int kMaxSeeds = 100000;

// The lower bound of 1 keeps a typed 0 out, because a 0 in jobs or seeds already stands for an
// option that was not given.
bool parse_count(const std::string& s, int max, int& out) {
    return ReadCount(s, 1, max, out);
}

// When this returns false, out can still hold the refused number, so callers parse into a local
// first. The two comparisons also turn away the values that are not ordinary numbers: NaN fails
// both, infinity fails the upper one.
bool parse_hours(const std::string& s, double& out) {
    return ReadDecimal(s, out) && out > 0 && out <= kMaxHours;
}

}  // namespace

// The words returned here must stay the ones ParseSimOptions accepts after --policy, since
// WorkerArguments passes them to the child. A new policy needs its word in both places.
const char* PolicyName(Policy policy) {
    switch (policy) {
        case Policy::Greedy:
            return "greedy";
        case Policy::Random:
            return "random";
        case Policy::Idle:
            return "idle";
    }
    // Reached only by a value outside the enum; the switch has no default label, so a compiler can
    // warn when a new policy is left out of it.
    return "greedy";
}

// The cap holds even when only --visits was given: without --hours the limit is 20 * 3600 = 72000
// game seconds, and with --hours 0.5 it is 1800.
double SimOptions::GameSecondsLimit() const {
    return hours.value_or(kDefaultHours) * 3600.0;
}

ParsedSimOptions ParseSimOptions(const std::vector<std::string>& args) {
    ParsedSimOptions parsed;
    SimOptions& o = parsed.options;
    // Each refusal returns through here. The options read before the bad argument stay in the
    // result, but ok() is false from then on.
    auto fail = [&](std::string why) {
        parsed.error = std::move(why);
        return parsed;
    };

    // The options that take no value, each setting its flag.
    const OptionReader::Flags flags{
        {"--help", &o.help}, {"-h", &o.help}, {"--keep", &o.keep}, {"--worker", &o.worker}};
    // The options that take a text, each with what it must not be without.
    const OptionReader::Texts texts{{"--data-dir", {&o.dataDir, "a folder"}},
                                    {"--csv", {&o.csvFile, "a file name"}},
                                    {"--plot", {&o.plotFile, "an SVG file name"}}};
    OptionReader reader(args);
    while (reader.Next()) {
        const std::string& name = reader.name();
        auto value = [&](std::string& out) { return reader.Value(out); };
        // Take deals with the names in the two tables above and returns true for them, with an
        // error text when the value was unusable. The names it leaves alone go on to the chain
        // below, which handles the options whose values need converting or checking.
        if (std::string error; reader.Take(flags, texts, error)) {
            if (!error.empty()) return fail(error);
            continue;
        }

        std::string v;
        if (name == "--seed") {
            if (!value(v) || !ReadUnsigned(v, o.seed))
                return fail("--seed needs a whole number from 0 to 18446744073709551615");
        } else if (name == "--hours") {
            // Parsed into a local because o.hours is an optional: it must stay empty unless a
            // valid number came, or UntilCampaignDone() would answer false.
            double h = 0;
            if (!value(v) || !parse_hours(v, h))
                return fail("--hours needs game hours above 0, at most 10000");
            o.hours = h;
        } else if (name == "--visits") {
            int n = 0;
            if (!value(v) || !parse_count(v, kMaxVisits, n)) return fail("--visits needs a count from 1");
            o.visits = n;
        } else if (name == "--policy") {
            if (!value(v)) return fail("--policy needs greedy or random");
            if (v == "greedy")
                o.policy = Policy::Greedy;
            else if (v == "random")
                o.policy = Policy::Random;
            else if (v == "idle")
                o.policy = Policy::Idle;
            else
                return fail("--policy needs greedy or random, not " + v);
        } else if (name == "--jobs") {
            if (!value(v) || !parse_count(v, kMaxJobs, o.jobs))
                return fail("--jobs needs a count from 1 to 1024");
        } else if (name == "--seeds") {
            if (!value(v) || !parse_count(v, kMaxSeeds, o.seeds))
                return fail("--seeds needs a count from 1 to 100000");
        } else if (name.rfind("-", 0) == 0) {
            // rfind with position 0 looks only at the start of the name, so this is a test for a
            // leading dash.
            return fail("unknown option " + name);
        } else {
            return fail("unexpected argument " + name);
        }
    }
    // Tested after the loop because the two options may come in either order.
    if (o.worker && o.dataDir.empty()) return fail("--worker needs --data-dir");
    return parsed;
}

std::string SimHelp() {
    return "Usage: murkdelve-sim [options]\n"
           "Plays the game headless with a bot finger, from a first start through the menu, the map\n"
           "and visit after visit, at 60 frames a second of game time as fast as the machine allows.\n"
           "  --seed N          the first seed (default 1); seeds N, N+1, ... are played\n"
           "  --hours H         game hours each seed plays (default: at most 20)\n"
           "  --visits N        stop a seed after N finished visits (whichever of --hours and\n"
           "                    --visits comes first; with neither, a seed plays until every\n"
           "                    location is open and every boss beaten, or 20 game hours)\n"
           "  --policy P        greedy (the longest chain, spells when they help; default) or\n"
           "                    random (any legal chain); idle never touches the screen, to try\n"
           "                    the watchdog\n"
           "  --jobs J          play J seeds side by side, one process each (default: one per core)\n"
           "  --seeds S         play S seeds in all, J at a time (default: as many as jobs)\n"
           "  --data-dir DIR    keep each seed's save files in DIR/seed-N (default: a temporary\n"
           "                    folder per seed, removed at the end); an existing profile there\n"
           "                    is played on\n"
           "  --keep            keep the temporary folders and print where they are\n"
           "  --csv FILE        one row per battle\n"
           "  --plot FILE.svg   level, weapon and shield against battles fought, and the win\n"
           "                    rate per location\n"
           "  --help            show the options\n"
           "A seed whose game has not changed for 60 game seconds is stopped with a report of\n"
           "where it stood; the simulator then exits with code 1. A bad option: code 2.\n";
}

// Leaves out --jobs, --seeds, --csv, --plot and --keep, which concern the parent alone. The seed
// and the folder come from the parameters, not from options, since each child gets its own pair.
std::vector<std::string> WorkerArguments(const SimOptions& options, std::uint64_t seed,
                                         const std::string& dataDir) {
    std::vector<std::string> args{
        "--worker",   "--seed", std::to_string(seed), "--policy", PolicyName(options.policy),
        "--data-dir", dataDir};
    // Passed on only when the user gave it. Filling in the default of 20 here would make
    // UntilCampaignDone() false in the child, and the seed would no longer stop at the end of the
    // campaign.
    if (options.hours) {
        char text[64];
        // Seventeen significant digits are enough to tell any two doubles apart, so the child can
        // read back the same limit: 0.1 goes out as 0.10000000000000001.
        std::snprintf(text, sizeof text, "%.17g", *options.hours);
        args.insert(args.end(), {"--hours", text});
    }
    if (options.visits) args.insert(args.end(), {"--visits", std::to_string(*options.visits)});
    return args;
}

}  // namespace app::sim
