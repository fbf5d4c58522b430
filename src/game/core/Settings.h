#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// Deployment settings from content/settings.json (achievement identifiers, advert
// identifiers ...). Loaded once; a missing or broken file leaves the settings empty and logs why.
class Settings {
  public:
    // The file the game ships with, in the content folder (ContentTables::ContentDir()).
    static std::string DefaultPath();
    // Reads `path` (replacing what was loaded). False and a log line when it cannot be read.
    static bool Load(const std::string& path);
    // The same, answering why the file is unusable ("" when it loaded): it must be a JSON object
    // naming no key twice, and its "achievements" an object of identifiers.
    static std::string Read(const std::string& path);
    // Loads DefaultPath() on first use.
    static const nlohmann::json& Get();
    // The identifier stored under `constantName` in "achievements" ("achievement_legend");
    // empty when absent.
    static std::string AchievementId(const std::string& constantName);
    // Drops what was loaded (tests).
    static void Reset();
};

}  // namespace game
