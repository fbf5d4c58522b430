#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app::sim {

// Runs child processes of one program, at most a given number at a time, and hands every line
// they write on standard output to the caller as it arrives. Their standard error is ours.
// The engine keeps process-wide state (scene registry, random source, clock), so seeds played
// side by side each get a process of their own rather than a thread.
class WorkerPool {
  public:
    struct Job {
        std::uint64_t seed = 0;
        std::vector<std::string> args;  // after the program name
    };
    using LineHandler = std::function<void(std::size_t job, const std::string& line)>;
    using Finished = std::function<void(std::size_t job, int exitCode)>;

    // Runs every job; `tick` is called a few times a second while they run. Returns each job's
    // exit code (128 + the signal for one that was killed, 127 when it could not be started,
    // -1 for one never started because the run was interrupted).
    static std::vector<int> Run(const std::string& program, const std::vector<Job>& jobs, int parallel,
                                const LineHandler& onLine, const Finished& onFinished,
                                const std::function<void()>& tick);

    // The running program's own file.
    static std::string SelfPath();
    // The last Run was cut short by an interrupt or a termination request: the children it
    // had running were asked to stop and no further job was started.
    static bool interrupted();
};

}  // namespace app::sim
