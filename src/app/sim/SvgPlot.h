#pragma once
#include <string>

namespace app::sim {

class RunLog;
struct ReportNames;

// The run as a picture that any browser shows: the level, the weapon level and the shield
// level against battles fought, one line per seed with the location changes marked, and the
// win rate per location as bars. Written as SVG by hand.
class SvgPlot {
  public:
    static std::string Render(const RunLog& log, const ReportNames& names, const std::string& title);
    // False when the file cannot be written.
    static bool Write(const std::string& path, const RunLog& log, const ReportNames& names,
                      const std::string& title);
};

}  // namespace app::sim
