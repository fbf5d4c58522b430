#include "game/core/Settings.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/PlainFile.h"
#include "game/core/ContentTables.h"

namespace game {

namespace {
// A few groups of settings; a file far larger is none of ours.
constexpr std::size_t kMaxSettingsFileSize = 1 << 20;

std::optional<nlohmann::json>& loaded() {
    static std::optional<nlohmann::json> settings;
    return settings;
}
}  // namespace

std::string Settings::DefaultPath() {
    return ContentTables::ContentDir() + "/settings.json";
}

bool Settings::Load(const std::string& path) {
    loaded() = nlohmann::json::object();
    const engine::PlainFile file = engine::PlainFile::Read(path, kMaxSettingsFileSize);
    if (!file.ok()) {
        engine::Log::Error("Settings file " + file.error + "; no deployment settings are set.");
        return false;
    }
    nlohmann::json parsed = nlohmann::json::parse(file.bytes, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Error("Settings file " + path +
                           " is not a JSON object; no deployment settings are set.");
        return false;
    }
    loaded() = std::move(parsed);
    return true;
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
