// How the game starts and what it costs to keep running, each measured on the game itself:
// - launch to the first menu frame, against a bare SDL window that presents once (both offscreen
//   with the software renderer), with a new data folder and with one used before;
// - the peak memory of a 20 s battle at 1080 x 1920;
// - the CPU share of the menu at rest over ten seconds in a real window (the X display in
//   $DISPLAY, else an Xvfb started here when there is one).
// `bench_start --bare` is the bare window; `bench_start GAME` measures another build of the game.
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FrameTiming.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 9;

int bare_window() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 10, 8, 12, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    std::printf("start: presented\n");
    std::fflush(stdout);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

struct Child {
    pid_t pid = -1;
    int out = -1;  // the read end of its standard output
};

// Starts `args` with `env` over this program's environment ("KEY=" takes KEY out), its output on
// a pipe.
Child spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const std::string key = kv.substr(0, kv.find('='));
        if (std::none_of(env.begin(), env.end(),
                         [&](const std::string& o) { return o.rfind(key + "=", 0) == 0; }))
            envs.push_back(kv);
    }
    for (const auto& e : env)
        if (e.back() != '=') envs.push_back(e);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : envs) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    Child c;
    if (posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    c.out = fds[0];
    return c;
}

// Reads the child's output until a line starting with "start:" arrives; the line, or "".
std::string read_start_line(int fd) {
    std::string got;
    char buf[512];
    while (true) {
        const auto nl =
            got.find('\n', got.find("start:") == std::string::npos ? got.size() : got.find("start:"));
        if (got.find("start:") != std::string::npos && nl != std::string::npos)
            return got.substr(got.find("start:"), nl - got.find("start:"));
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return "";
        got.append(buf, static_cast<std::size_t>(n));
    }
}

struct Launch {
    double ms = 0;  // spawn to the "start:" line
    std::string line;
};

Launch time_launch(const std::vector<std::string>& args) {
    const Clock::time_point t0 = Clock::now();
    Child c = spawn(args, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
    Launch l;
    if (c.pid < 0) return l;
    l.line = read_start_line(c.out);
    l.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    close(c.out);
    waitpid(c.pid, nullptr, 0);
    return l;
}

// "X in the line after `key`", or -1.
double number_after(const std::string& line, const std::string& key) {
    const auto at = line.find(key);
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + key.size());
}

void print_spread(const char* what, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::printf("%s: median %.1f ms (%.1f to %.1f over %zu runs)\n", what, bench::median_ms(v), v.front(),
                v.back(), v.size());
}

// Past the title card and into the first room, then a 20 s battle: chains down the middle, a turn
// each way, more chains.
std::string battle_script() {
    return "2.0 press 540 1810\n2.1 release\n6.0 press 540 1730\n6.1 release\n"
           "9.3 press 540 744\n9.4 move 540 920\n9.5 move 540 1096\n9.7 release\n"
           "12.0 press 364 744\n12.1 move 364 920\n12.2 move 364 1096\n12.3 move 364 1272\n12.5 release\n"
           "14.0 press 200 1500\n14.2 move 900 1500\n14.4 release\n"
           "17.0 press 716 744\n17.1 move 716 920\n17.3 release\n19.0 press 540 1272\n19.2 release\n"
           "21.0 press 900 1500\n21.2 move 200 1500\n21.4 release\n"
           "23.0 press 540 920\n23.1 move 716 920\n23.2 move 892 920\n23.4 release\n"
           "25.0 press 364 744\n25.1 move 364 920\n25.3 release\n27.0 press 200 1500\n27.2 move 900 1500\n"
           "27.4 release\n";
}

// The game played on the real clock (as a player would, no screenshot taken) through the visit's
// first room and 20 s of its battle, then closed: the most memory it held.
long peak_kib_of_battle(const std::string& game, const fs::path& dir) {
    std::ofstream(dir / "battle.txt") << battle_script();
    Child c = spawn({game, "--data-dir", (dir / "data").string(), "--scene", "Game", "--seed", "5", "--input",
                     (dir / "battle.txt").string(), "--window", "1080x1920"},
                    {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
    if (c.pid < 0) return -1;
    close(c.out);
    std::this_thread::sleep_for(std::chrono::seconds(30));
    kill(c.pid, SIGTERM);
    int status = 0;
    rusage usage{};
    if (wait4(c.pid, &status, 0, &usage) < 0) return -1;
    fs::remove_all(dir / "data");
    return usage.ru_maxrss;
}

double cpu_seconds_of(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), {});
    const auto close = s.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(s.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    // Fields 3 to 13, then utime (14) and stime (15).
    for (int i = 3; i <= 13; ++i) rest >> field;
    rest >> utime >> stime;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The X display to use: $DISPLAY, or one of an Xvfb started here (its pid in `xvfb`).
std::string x_display(pid_t& xvfb) {
    xvfb = -1;
    if (const char* d = std::getenv("DISPLAY"); d && *d) return d;
    for (int n = 91; n < 99; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
        const std::string display = ":" + std::to_string(n);
        Child c = spawn({"/usr/bin/Xvfb", display, "-screen", "0", "1080x1920x24", "-nolisten", "tcp"}, {});
        if (c.pid < 0) return "";
        close(c.out);
        for (int i = 0; i < 100 && !fs::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(socket)) {
            kill(c.pid, SIGTERM);
            waitpid(c.pid, nullptr, 0);
            return "";
        }
        xvfb = c.pid;
        return display;
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) return bare_window();
    const std::string self = fs::canonical("/proc/self/exe").string();
    const std::string game = argc > 1 ? fs::absolute(argv[1]).string() : MURKDELVE_BIN_DIR "/murkdelve";
    const testsupport::TempDir dir("bench-start");

    std::vector<double> bare, fresh, again, freshLongest, againLongest, againFirst;
    const std::string kept = (dir / "kept").string();
    time_launch({game, "--data-dir", kept, "--time-start"});  // the kept folder's first launch
    for (int i = 0; i < kRuns; ++i) {
        bare.push_back(time_launch({self, "--bare"}).ms);
        const std::string data = (dir / ("new" + std::to_string(i))).string();
        const Launch f = time_launch({game, "--data-dir", data, "--time-start"});
        fs::remove_all(data);
        const Launch a = time_launch({game, "--data-dir", kept, "--time-start"});
        if (f.line.empty() || a.line.empty()) {
            std::printf("the game did not report its start\n");
            return 1;
        }
        fresh.push_back(f.ms);
        again.push_back(a.ms);
        freshLongest.push_back(number_after(f.line, "longest frame "));
        againLongest.push_back(number_after(a.line, "longest frame "));
        againFirst.push_back(number_after(a.line, "window and loader after "));
    }
    std::printf("launch to the first menu frame, offscreen, software renderer, 540 x 960\n");
    print_spread("bare SDL window, one present", bare);
    print_spread("game, new data folder", fresh);
    print_spread("game, data folder used before", again);
    std::printf("ratio: %.2f x the bare window (data folder used before)\n",
                bench::median_ms(again) / std::max(bench::median_ms(bare), 1e-6));
    print_spread("  window and loader up (before the first frame)", againFirst);
    print_spread("  longest frame on the way, new data folder", freshLongest);
    print_spread("  longest frame on the way, data folder used before", againLongest);

    std::vector<double> peaks;
    for (int i = 0; i < 3; ++i)
        peaks.push_back(static_cast<double>(peak_kib_of_battle(game, dir.path())) / 1024.0);
    std::sort(peaks.begin(), peaks.end());
    std::printf(
        "peak memory of a visit's first 20 s battle at 1080 x 1920: median %.1f MB (%.1f to %.1f over 3 "
        "runs)\n",
        peaks[1], peaks.front(), peaks.back());

    pid_t xvfb = -1;
    const std::string display = x_display(xvfb);
    if (display.empty()) {
        std::printf("idle menu CPU share: no X display (set DISPLAY or install xvfb)\n");
        return 0;
    }
    Child c = spawn({game, "--data-dir", kept},
                    {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER="});
    if (c.pid >= 0) {
        close(c.out);
        std::this_thread::sleep_for(std::chrono::seconds(3));  // the menu is up and settled
        const double cpu0 = cpu_seconds_of(c.pid);
        const Clock::time_point t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double cpu1 = cpu_seconds_of(c.pid);
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        kill(c.pid, SIGTERM);
        waitpid(c.pid, nullptr, 0);
        std::printf("idle menu in a real window (X display %s, 540 x 960): %.1f %% of a core over %.1f s\n",
                    display.c_str(), 100.0 * (cpu1 - cpu0) / wall, wall);
    }
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    return 0;
}
