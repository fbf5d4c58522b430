/*
 * Builds the local clients, handing each one the "local" object of its own settings group. A group
 * that is missing or is not an object reaches the client's parser as a JSON null, not as an error.
 */
#include "app/common/LocalServices.h"

namespace app {

namespace {

// settings[group]["local"], or null when either is missing.
nlohmann::json local_settings(const nlohmann::json& settings, const char* group) {
    if (!settings.is_object()) return nullptr;
    const auto g = settings.find(group);
    if (g == settings.end() || !g->is_object()) return nullptr;
    const auto local = g->find("local");
    return local == g->end() ? nlohmann::json() : *local;
}

}  // namespace

LocalServices::LocalServices(const nlohmann::json& settings, const std::string& dataFolder,
                             clients::StoryScript stories, bool developer)
    : adverts_(clients::LocalRewardedAdClient::ConfigFromJson(local_settings(settings, "adverts"))),
      gameServices_(
          clients::LocalGameServicesClient::DefaultFile(dataFolder),
          clients::LocalGameServicesClient::OptionsFromJson(local_settings(settings, "gameServices"))),
      stories_(std::move(stories)),
      developer_(developer) {
    // The catalogue is set through a member of the finished client, so this has to wait until
    // gameServices_ is constructed.
    gameServices_.catalogue =
        clients::LocalGameServicesClient::CatalogueFromJson(local_settings(settings, "gameServices"));
}

}  // namespace app
