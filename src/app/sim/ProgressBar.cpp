/*
 * Reports a run in one of two ways, chosen by the terminal flag: Show redraws a single line from
 * the run log, and SeedFinished prints a lasting line per seed. Each returns at once in the
 * other's mode, so a caller can call both without asking which applies. Call Clear before printing
 * other text over a drawn bar.
 */
#include "app/sim/ProgressBar.h"

#include <algorithm>

#include "app/sim/RunLog.h"

namespace app::sim {

namespace {
constexpr double kRedrawSeconds = 0.2;
}

std::string ProgressBar::Text(double share, int done, int seeds, double gameSeconds, double wallSeconds,
                              int width) {
    // Rounds to the nearest cell: a share of 0.6 at width 24 gives 14.4 + 0.5, cut to 14. The
    // clamp keeps both string lengths below from going negative when the share is out of range.
    const int filled = std::clamp(static_cast<int>(share * width + 0.5), 0, width);
    std::string bar = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                      std::string(static_cast<std::size_t>(width - filled), '.') + "]";
    char text[160];
    std::snprintf(text, sizeof text, " %d/%d seeds done, %.2f game h, %.0fx real time", done, seeds,
                  gameSeconds / 3600.0, wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0);
    return bar + text;
}

void ProgressBar::Show(const RunLog& log, double wallSeconds) {
    if (!terminal_) return;
    // The initial -1 lets the first call draw at once.
    if (lastShown_ >= 0 && wallSeconds - lastShown_ < kRedrawSeconds) return;
    lastShown_ = wallSeconds;
    // A finished seed counts whole; one still playing by its share of the game time it may play.
    double behind = 0;
    for (const auto& [seed, s] : log.seeds())
        behind += s.exitCode >= 0
                      ? 1.0
                      : std::min(1.0, secondsPerSeed_ > 0 ? s.progress.gameSeconds / secondsPerSeed_ : 0.0);
    // A run without seeds shows a full bar instead of dividing by zero.
    const double share = seeds_ > 0 ? behind / seeds_ : 1.0;
    // The carriage return goes back to the start of the line and the escape sequence erases what a
    // longer earlier text left behind it.
    std::fprintf(out_, "\r%s\033[K",
                 Text(share, log.SeedsDone(), seeds_, log.GameSeconds(), wallSeconds).c_str());
    std::fflush(out_);
    drawn_ = true;
}

void ProgressBar::SeedFinished(const SeedLog& seed) {
    if (terminal_) return;
    // A seed that sent no end record is reported with the game time of its last progress record.
    const double game = seed.end ? seed.end->gameSeconds : seed.progress.gameSeconds;
    const double wall = seed.end ? seed.end->wallSeconds : 0;
    std::fprintf(out_, "seed %llu: %s after %.2f game h, %d visits, %d battles (%.0fx real time)\n",
                 static_cast<unsigned long long>(seed.seed),
                 seed.end ? seed.end->reason.c_str() : "ended early", game / 3600.0,
                 seed.end ? seed.end->visits : 0, seed.end ? seed.end->battles : 0,
                 wall > 0 ? game / wall : 0.0);
    std::fflush(out_);
}

void ProgressBar::Clear() {
    if (!drawn_) return;
    std::fprintf(out_, "\r\033[K");
    std::fflush(out_);
    drawn_ = false;
}

}  // namespace app::sim
