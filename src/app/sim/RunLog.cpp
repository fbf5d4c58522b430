/*
 * Sorts incoming records into one log per seed and sums up over them. Add visits the record with
 * Adder, which finds the seed's log through Seed and appends to a list or replaces the latest
 * state.
 */
#include "app/sim/RunLog.h"

namespace app::sim {

// Creates the log on first use, so records may arrive before anything else has named the seed. Map
// references stay valid while other seeds are added.
SeedLog& RunLog::Seed(std::uint64_t seed) {
    SeedLog& s = seeds_[seed];
    s.seed = seed;
    return s;
}

namespace {

struct Adder {
    RunLog& log;
    void operator()(const Progress& p) const { log.Seed(p.seed).progress = p; }
    void operator()(const BattleRecord& b) const { log.Seed(b.seed).battles.push_back(b); }
    void operator()(const VisitRecord& v) const { log.Seed(v.seed).visits.push_back(v); }
    void operator()(const AchievementRecord& a) const { log.Seed(a.seed).achievements.push_back(a); }
    void operator()(const SeedEnd& e) const {
        SeedLog& s = log.Seed(e.seed);
        s.end = e;
        // Brings the progress up to the final time, so that GameSeconds counts the stretch after
        // the last progress record.
        s.progress.gameSeconds = e.gameSeconds;
    }
    void operator()(const SeedFault& r) const { log.Seed(r.seed).faults.push_back(r.text); }
};

}  // namespace

void RunLog::Add(const Record& record) {
    std::visit(Adder{*this}, record);
}

double RunLog::GameSeconds() const {
    double total = 0;
    for (const auto& [seed, s] : seeds_) total += s.progress.gameSeconds;
    return total;
}

int RunLog::SeedsDone() const {
    int n = 0;
    // The comparison adds 1 for a seed with an exit code; an end record alone does not make it
    // done.
    for (const auto& [seed, s] : seeds_) n += s.exitCode >= 0;
    return n;
}

}  // namespace app::sim
