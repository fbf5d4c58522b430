#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "clients/adverts/LocalRewardedAdClient.h"
#include "clients/game_services/LocalGameServicesClient.h"
#include "clients/story/LocalStoryRunner.h"
#include "scenes/Services.h"

namespace app {

// The outside services that work on this machine, made from the deployment settings: the
// advert client behaves as "adverts"/"local" says (fill, failures, load and video times), the
// game-services client signs in as "gameServices"/"local" says, lists the achievements of its
// catalogue there and keeps its list in the data folder, and the story runner tells the checked
// story script. Missing settings keep each client's defaults. Outlives the scenes it is handed to.
class LocalServices {
  public:
    LocalServices(const nlohmann::json& settings, const std::string& dataFolder,
                  clients::StoryScript stories = {}, bool developer = false);
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // What the scenes hand to the game's services.
    scenes::Services services() { return {&adverts_, &gameServices_, &stories_, developer_}; }
    clients::LocalRewardedAdClient& adverts() { return adverts_; }
    clients::LocalGameServicesClient& gameServices() { return gameServices_; }
    clients::LocalStoryRunner& stories() { return stories_; }

  private:
    clients::LocalRewardedAdClient adverts_;
    clients::LocalGameServicesClient gameServices_;
    clients::LocalStoryRunner stories_;
    bool developer_;
};

}  // namespace app
