#pragma once
#include <cstdio>
#include <string>

namespace app::sim {

class RunLog;
struct SeedLog;

// The run's progress on standard error: seeds done, game hours played and how many times faster
// than real time the game runs. On a terminal one line redrawn in place; elsewhere (a log file,
// a test) a line per finished seed.
class ProgressBar {
  public:
    // `secondsPerSeed`: the game seconds a seed plays at most; the bar fills toward it.
    ProgressBar(int seeds, double secondsPerSeed, bool terminal, std::FILE* out = stderr)
        : seeds_(seeds), secondsPerSeed_(secondsPerSeed), terminal_(terminal), out_(out) {}

    // Redraws the bar (a terminal only, at most a few times a second).
    void Show(const RunLog& log, double wallSeconds);
    void SeedFinished(const SeedLog& seed);
    // Clears the bar so other lines can be printed.
    void Clear();

    // The bar's text, e.g. "[#####.....] 2/4 seeds done, 3.4 game h, 1520x real time"; `share`
    // (0 to 1) is how much of the run is behind.
    static std::string Text(double share, int done, int seeds, double gameSeconds, double wallSeconds,
                            int width = 24);

  private:
    int seeds_;
    double secondsPerSeed_;
    bool terminal_;
    std::FILE* out_;
    double lastShown_ = -1;
    bool drawn_ = false;
};

}  // namespace app::sim
