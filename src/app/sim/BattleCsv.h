#pragma once
#include <string>

namespace app::sim {

class RunLog;
struct BattleRecord;
struct ReportNames;

// One row per battle: seed, location, creature, won, chains, longest chain, damage taken,
// score, level, xp, weapon, shield, spells used and game time (seconds the seed had played when
// the battle ended), after a header row.
class BattleCsv {
  public:
    static std::string Header();
    static std::string Row(const BattleRecord& battle, const ReportNames& names);
    // Every seed's battles, seed by seed; false when the file cannot be written.
    static bool Write(const std::string& path, const RunLog& log, const ReportNames& names);
};

}  // namespace app::sim
