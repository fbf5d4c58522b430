#pragma once
#include <string>
#include <vector>

namespace app::sim {

// The names a report prints: the locations' and the achievements' (as the achievements list
// shows them), by index.
struct ReportNames {
    std::vector<std::string> locations;
    std::vector<std::string> achievements;

    // From the content tables and the deployment settings.
    static ReportNames FromContent();
    std::string Location(int index) const;
    std::string Achievement(int index) const;
};

}  // namespace app::sim
