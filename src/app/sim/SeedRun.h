#pragma once
#include <functional>

#include "app/sim/RecordCodec.h"
#include "app/sim/SimOptions.h"

namespace app::sim {

// One seed played in this process: the real scenes with the local clients on the headless
// backend, from the loader scene on, at fixed 1/60 s frames, the bot's finger on the screen,
// until the seed's rule stops it or the watchdog finds it stuck. Everything it writes down goes
// to the sink. The engine is process-wide, so a process plays one seed at a time.
class SeedRun {
  public:
    using Sink = std::function<void(const Record&)>;

    SeedRun(const SimOptions& options, Sink sink) : options_(options), sink_(std::move(sink)) {}

    // Plays to the end: 0, 1 when the watchdog stopped the seed, 130 when an interrupt or a
    // termination request did.
    int Play();

  private:
    SimOptions options_;
    Sink sink_;
};

}  // namespace app::sim
