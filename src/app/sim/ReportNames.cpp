/*
 * Gathers the names of locations and achievements once into two plain lists, then answers lookups
 * by index. FromContent reads the game's content tables and settings, so these have to be loaded
 * before it is called; the lookups need nothing but the lists and make up a name for an index
 * outside them.
 */
#include "app/sim/ReportNames.h"

#include "game/achievements/AchievementHandler.h"
#include "game/core/ContentTables.h"
#include "game/core/Settings.h"

namespace app::sim {

ReportNames ReportNames::FromContent() {
    ReportNames names;
    for (const game::LocationInfo& l : game::ContentTables::Get().locationDB._locations)
        names.locations.push_back(l.locationName);
    // The achievements list's own names, found by the identifiers the settings give.
    const nlohmann::json& settings = game::Settings::Get();
    // Stays null when the settings have no local section, and the array check below then skips the
    // search.
    nlohmann::json catalogue;
    if (settings.contains("gameServices") && settings["gameServices"].contains("local"))
        catalogue = settings["gameServices"]["local"].value("catalogue", nlohmann::json::array());
    for (int i = 0; i < game::AchievementHandler::kCount; ++i) {
        const std::string id = game::Settings::AchievementId(game::AchievementHandler::ConstantName(i));
        // The constant's name stands unless the catalogue has an entry with the same id and a text
        // name. With several such entries the last one wins.
        std::string name = game::AchievementHandler::ConstantName(i);
        if (catalogue.is_array())
            for (const nlohmann::json& entry : catalogue)
                if (entry.is_object() && entry.value("id", "") == id && entry.contains("name") &&
                    entry["name"].is_string())
                    name = entry["name"].get<std::string>();
        names.achievements.push_back(name);
    }
    return names;
}

std::string ReportNames::Location(int index) const {
    if (index >= 0 && index < static_cast<int>(locations.size()))
        return locations[static_cast<std::size_t>(index)];
    // Counts from 1, so an unknown index 10 reads "location 11"; the achievement fallback below
    // prints the index itself.
    return "location " + std::to_string(index + 1);
}

std::string ReportNames::Achievement(int index) const {
    if (index >= 0 && index < static_cast<int>(achievements.size()))
        return achievements[static_cast<std::size_t>(index)];
    return "achievement " + std::to_string(index);
}

}  // namespace app::sim
