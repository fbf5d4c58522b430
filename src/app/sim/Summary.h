#pragma once
#include <string>

namespace app::sim {

class RunLog;
struct ReportNames;

// The run's closing report: a table per location (visits, battles won and lost, chests by kind,
// maps, battle length in chains and game seconds, and the level, weapon, shield and game hour on
// first leaving it with a map), the campaign's length, and the achievements with the battle at
// which each first fell.
class Summary {
  public:
    static std::string LocationTable(const RunLog& log, const ReportNames& names);
    static std::string CampaignLines(const RunLog& log, const ReportNames& names);
    static std::string AchievementTable(const RunLog& log, const ReportNames& names);
};

}  // namespace app::sim
