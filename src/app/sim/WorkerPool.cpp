/*
 * Drives a set of child processes from one thread: each child writes into its own pipe, and a poll
 * loop gathers the output. Run fills the free places, cuts what arrives into lines, and at a
 * pipe's end collects the child's exit code, so the callbacks all run on the caller's thread. The
 * signal handler only sets a flag, which the loop turns into SIGTERM for the children. That flag
 * and the handlers belong to the whole process, so two Runs must not overlap.
 */
#include "app/sim/WorkerPool.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace app::sim {

namespace {

// The longest wait in poll, and so about the longest that a tick or a stop request is held up when
// the children are silent.
constexpr int kTickMilliseconds = 200;

// The type that a signal handler may portably write.
volatile sig_atomic_t gStop = 0;
// Written only by Run, outside the handler; it outlives the call so that interrupted() can answer
// afterwards.
bool gInterrupted = false;

void on_stop_signal(int) {
    gStop = 1;
}

// Catches an interrupt or a termination request for the time of a run, so the run can stop its
// children and the caller can tidy up; the old handlers come back afterwards.
class StopSignals {
  public:
    StopSignals() {
        gStop = 0;
        // No SA_RESTART among the flags, so a signal breaks off a blocking call with EINTR.
        struct sigaction a {};
        a.sa_handler = on_stop_signal;
        sigemptyset(&a.sa_mask);
        sigaction(SIGINT, &a, &oldInt_);
        sigaction(SIGTERM, &a, &oldTerm_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

// One live child. Run closes fd itself, and a pid of -1 marks the entry for removal.
struct Running {
    std::size_t job = 0;
    pid_t pid = -1;
    int fd = -1;
    std::string pending;  // a line not yet complete
};

// Starts `program` with `args`, its standard output into a new pipe; -1 on failure.
pid_t spawn(const std::string& program, const std::vector<std::string>& args, int& readEnd) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in order: the pipe must become standard output before its
    // original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    // The child reads end of file at once instead of sharing our input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", 0, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, the pipe would never report end of file and the child
    // would never count as finished.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return -1;
    }
    readEnd = fds[0];
    return pid;
}

// A child ended by SIGTERM (15) gives 143.
int exit_code(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

}  // namespace

std::string WorkerPool::SelfPath() {
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) throw std::runtime_error("cannot find the simulator's own program file");
    return std::string(path, static_cast<std::size_t>(n));
}

bool WorkerPool::interrupted() {
    return gInterrupted;
}

std::vector<int> WorkerPool::Run(const std::string& program, const std::vector<Job>& jobs, int parallel,
                                 const LineHandler& onLine, const Finished& onFinished,
                                 const std::function<void()>& tick) {
    const StopSignals signals;
    gInterrupted = false;
    std::vector<int> codes(jobs.size(), -1);
    std::vector<Running> running;
    std::size_t next = 0;
    // With no places at all, the loop below would spin without starting anything.
    parallel = std::max(1, parallel);
    // After an interrupt the loop goes on until the last child is collected, so their final lines
    // still arrive.
    while ((next < jobs.size() && !gInterrupted) || !running.empty()) {
        if (gStop && !gInterrupted) {
            gInterrupted = true;
            for (const Running& r : running) kill(r.pid, SIGTERM);
        }
        while (!gInterrupted && next < jobs.size() && static_cast<int>(running.size()) < parallel) {
            Running r;
            r.job = next++;
            r.pid = spawn(program, jobs[r.job].args, r.fd);
            if (r.pid < 0) {
                codes[r.job] = 127;
                onFinished(r.job, 127);
                // A job that could not start takes no place; the next one is tried at once.
                continue;
            }
            running.push_back(std::move(r));
        }
        if (running.empty()) continue;
        std::vector<pollfd> fds;
        // fds[i] belongs to running[i], so entries are only marked during the pass below and
        // erased after it.
        for (const Running& r : running) fds.push_back({r.fd, POLLIN, 0});
        const int ready = poll(fds.data(), fds.size(), kTickMilliseconds);
        // After EINTR revents are still 0, so the pass below does nothing and the loop comes round
        // to the stop flag.
        if (ready < 0 && errno != EINTR)
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Running& r = running[i];
            char buffer[65536];
            const ssize_t n = read(r.fd, buffer, sizeof buffer);
            if (n > 0) {
                r.pending.append(buffer, static_cast<std::size_t>(n));
                std::size_t from = 0;
                // From "a\nbc" the line "a" goes out, and "bc" waits for the rest of its line.
                for (std::size_t nl; (nl = r.pending.find('\n', from)) != std::string::npos; from = nl + 1)
                    onLine(r.job, r.pending.substr(from, nl - from));
                r.pending.erase(0, from);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // The child closed its output: it has ended, or is about to.
            if (!r.pending.empty()) onLine(r.job, r.pending);
            close(r.fd);
            int status = 0;
            while (waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
            }
            codes[r.job] = exit_code(status);
            onFinished(r.job, codes[r.job]);
            r.pid = -1;
        }
        std::erase_if(running, [](const Running& r) { return r.pid < 0; });
        tick();
    }
    return codes;
}

}  // namespace app::sim
