/*
 * Keeps one parsed settings object for the whole process and answers lookups from it. Get loads
 * the default file on first use, Load logs what Read reports, and Reset returns to the unloaded
 * state.
 */
#include "game/core/Settings.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"
#include "game/core/ContentTables.h"

namespace game {

namespace {
// A few groups of settings; a file far larger is none of ours.
constexpr std::size_t kMaxSettingsFileSize = 1 << 20;

// Empty means nothing has been tried yet; an empty JSON object means a load was tried and failed.
// Get relies on the difference to avoid reading and logging a broken file again on each call.
std::optional<nlohmann::json>& loaded() {
    static std::optional<nlohmann::json> settings;
    return settings;
}
}  // namespace

std::string Settings::DefaultPath() {
    return ContentTables::ContentDir() + "/settings.json";
}

std::string Settings::Read(const std::string& path) {
    // Earlier settings are dropped first, so every early return below leaves an empty object. The
    // parsed file replaces it only after all checks have passed.
    loaded() = nlohmann::json::object();
    nlohmann::json parsed;
    try {
        parsed = engine::ReadStrictJson(path, kMaxSettingsFileSize);
    } catch (const engine::JsonError& e) {
        return e.what();
    }
    if (!parsed.is_object()) return "must hold a JSON object";
    const auto group = parsed.find("achievements");
    if (group == parsed.end() || !group->is_object()) return "has no \"achievements\" object";
    for (const auto& [name, id] : group->items())
        if (!id.is_string() || id.get<std::string>().empty())
            return "achievements: " + name + " must name an identifier";
    loaded() = std::move(parsed);
    return "";
}

bool Settings::Load(const std::string& path) {
    const std::string error = Read(path);
    if (error.empty()) return true;
    engine::Log::Error("Settings file " + path + ": " + error + "; no deployment settings are set.");
    return false;
}

const nlohmann::json& Settings::Get() {
    if (!loaded()) Load(DefaultPath());
    return *loaded();
}

std::string Settings::AchievementId(const std::string& constantName) {
    const nlohmann::json& all = Get();
    const auto group = all.find("achievements");
    if (group == all.end() || !group->is_object()) return {};
    const auto id = group->find(constantName);
    if (id == group->end() || !id->is_string()) return {};
    return id->get<std::string>();
}

void Settings::Reset() {
    loaded().reset();
}

}  // namespace game
