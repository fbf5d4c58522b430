// The campaign simulator: plays the game headless with a bot finger, seed after seed, each seed
// in a child process of its own, and reports what the seeds played.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/common/ContentFolder.h"
#include "app/common/DataFolderLock.h"
#include "app/common/TemporaryFolder.h"
#include "app/sim/BattleCsv.h"
#include "app/sim/ProgressBar.h"
#include "app/sim/RecordCodec.h"
#include "app/sim/ReportNames.h"
#include "app/sim/RunLog.h"
#include "app/sim/SeedRun.h"
#include "app/sim/SimOptions.h"
#include "app/sim/Summary.h"
#include "app/sim/SvgPlot.h"
#include "app/sim/WorkerPool.h"
#include "game/core/ContentTables.h"

namespace {

using namespace app::sim;

// The child's side: each record becomes one line on standard output, which the parent's line
// handler in run_seeds decodes. Nothing else may be printed there, or the parent reports it as a
// line it could not read. The result of Play becomes the exit code the parent stores for the seed.
int run_worker(const SimOptions& options) {
    SeedRun run(options, [](const Record& record) {
        const std::string line = RecordCodec::Encode(record) + "\n";
        // The line goes out with its newline in a single call. Battle lines may wait in the buffer
        // until the next record of another kind flushes them, or until the process exits normally.
        std::fwrite(line.data(), 1, line.size(), stdout);
        // Battles come often; the rest, progress included, go out at once.
        if (!std::holds_alternative<BattleRecord>(record)) std::fflush(stdout);
    });
    return run.Play();
}

// The parent's side: prepares a folder and a job per seed, runs the jobs while collecting their
// records in the log, then prints the report and writes the files asked for. The report also comes
// out after an interrupt or a failed seed, from whatever was logged until then.
int run_seeds(const SimOptions& options) {
    // hardware_concurrency may return 0 when the number is not known; at least one job must
    // remain.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int jobs = options.jobs > 0 ? options.jobs : cores;
    // With --jobs 4 alone, four seeds are played; with --seeds 10 --jobs 4, ten seeds, at most
    // four at a time.
    const int seeds = options.seeds > 0 ? options.seeds : jobs;
    game::ContentTables::SetContentDir(app::ContentFolder::Find());
    const ReportNames names = ReportNames::FromContent();

    RunLog log;
    std::vector<WorkerPool::Job> work;
    std::vector<std::string> temporary;
    for (int i = 0; i < seeds; ++i) {
        const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(i);
        std::string dir;
        if (options.dataDir.empty()) {
            dir = app::MakeTemporaryFolder("murkdelve-sim");
            temporary.push_back(dir);
        } else {
            // With --data-dir out --seed 7 --seeds 3 the folders are out/seed-7, out/seed-8 and
            // out/seed-9.
            dir = (std::filesystem::path(options.dataDir) / ("seed-" + std::to_string(seed))).string();
            // A seed folder another run plays in stops this run before any seed starts (the
            // seed's own process holds the lock while it plays).
            if (std::filesystem::is_directory(dir)) {
                // The probe lives only to the end of this block, before the children start,
                // because the seed's own process has to take the lock itself.
                const app::DataFolderLock probe = app::DataFolderLock::Take(dir);
                if (probe.inUse()) throw std::runtime_error(probe.error());
            }
        }
        log.Seed(seed).dataDir = dir;
        // The position in this vector is the job number that the finish handler below gets, and
        // uses to find the seed again.
        work.push_back({seed, WorkerArguments(options, seed, dir)});
    }

    const auto start = std::chrono::steady_clock::now();
    // A steady clock, so that setting the system time during a long run does not bend the speed
    // reported at the end.
    auto wall = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    ProgressBar bar(seeds, options.GameSecondsLimit(), isatty(STDERR_FILENO) != 0);
    // Kept until the bar is cleared, so that these lines do not break into its drawing.
    std::vector<std::string> unreadable;
    const std::vector<int> codes = WorkerPool::Run(
        WorkerPool::SelfPath(), work, jobs,
        [&](std::size_t, const std::string& line) {
            Record record;
            if (RecordCodec::Decode(line, record))
                log.Add(record);
            else
                unreadable.push_back(line);
        },
        [&](std::size_t job, int code) {
            SeedLog& s = log.Seed(work[job].seed);
            s.exitCode = code;
            bar.SeedFinished(s);
        },
        [&] { bar.Show(log, wall()); });
    bar.Clear();
    // Taken before the report and the files are written, so the speed covers the playing alone.
    const double wallSeconds = wall();

    // An interrupt sets 130 first, and a failed seed sets 1 only over a 0, so the interrupt stays
    // visible in the exit code.
    int status = 0;
    if (WorkerPool::interrupted()) {
        std::cerr << "murkdelve-sim: interrupted; what the seeds played until then:\n";
        status = 130;
    }
    for (const auto& [seed, s] : log.seeds()) {
        for (const std::string& fault : s.faults) std::cerr << "murkdelve-sim: " << fault << "\n";
        if (s.exitCode == 0) continue;
        if (status == 0) status = 1;
        // Said only when nothing else explains the code: the seed's own faults were printed just
        // above, and an interrupt has already been announced for the whole run.
        if (s.faults.empty() && !WorkerPool::interrupted())
            std::cerr << "murkdelve-sim: seed " << seed << " ended with code " << s.exitCode << "\n";
    }
    for (const std::string& line : unreadable) std::cerr << "murkdelve-sim: a seed wrote: " << line << "\n";

    std::cout << Summary::LocationTable(log, names) << "\n"
              << Summary::CampaignLines(log, names) << "\n"
              << Summary::AchievementTable(log, names);
    // The core count is the number of seeds that could run at once: 8 jobs for 3 seeds print 3. As
    // an example of the speed, 40 game hours in 120 s are 144000 / 120 = 1200 game seconds per
    // wall second.
    std::printf("\nplayed %.2f game h in %.1f s on %d cores: %.0f game s per wall s\n",
                log.GameSeconds() / 3600.0, wallSeconds, std::min(jobs, seeds),
                wallSeconds > 0 ? log.GameSeconds() / wallSeconds : 0.0);

    if (!options.csvFile.empty() && !BattleCsv::Write(options.csvFile, log, names)) {
        std::cerr << "murkdelve-sim: cannot write " << options.csvFile << "\n";
        status = 1;
    }
    const std::string title = std::string("Murkdelve: ") + std::to_string(seeds) + " seed" +
                              (seeds == 1 ? "" : "s") + " played by the " + PolicyName(options.policy) +
                              " bot";
    if (!options.plotFile.empty() && !SvgPlot::Write(options.plotFile, log, names, title)) {
        std::cerr << "murkdelve-sim: cannot write " << options.plotFile << "\n";
        status = 1;
    }
    // Holds only folders made by this run; with --data-dir the list is empty and the user's
    // folders stay.
    for (const std::string& dir : temporary) {
        if (options.keep) {
            std::cout << "kept " << dir << "\n";
            continue;
        }
        // With an error code, remove_all reports a failed removal here instead of throwing, so a
        // leftover folder does not change the exit code.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    return status;
}

}  // namespace

// Exit codes: 2 for a bad option, which is tested before --help, 1 for an exception, otherwise
// what the worker or the whole run returns.
int main(int argc, char** argv) {
    const ParsedSimOptions parsed = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::cerr << "murkdelve-sim: " << parsed.error << " (try --help)\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << SimHelp();
        return 0;
    }
    try {
        // Parent and child are the same program; --worker alone decides which side runs.
        if (parsed.options.worker) return run_worker(parsed.options);
        return run_seeds(parsed.options);
    } catch (const std::exception& e) {
        std::cerr << "murkdelve-sim: " << e.what() << "\n";
        return 1;
    }
}
