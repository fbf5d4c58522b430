#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/RecordCodec.h"

namespace app::sim {

// Everything one seed reported.
struct SeedLog {
    std::uint64_t seed = 0;
    std::vector<BattleRecord> battles;
    std::vector<VisitRecord> visits;
    std::vector<AchievementRecord> achievements;
    std::vector<std::string> faults;
    Progress progress;
    std::optional<SeedEnd> end;
    int exitCode = -1;  // -1 while it runs
    std::string dataDir;
};

// The records of all seeds of a run, gathered as they arrive.
class RunLog {
  public:
    SeedLog& Seed(std::uint64_t seed);
    void Add(const Record& record);

    const std::map<std::uint64_t, SeedLog>& seeds() const { return seeds_; }
    // Game seconds played by all seeds so far.
    double GameSeconds() const;
    int SeedsDone() const;

  private:
    std::map<std::uint64_t, SeedLog> seeds_;
};

}  // namespace app::sim
