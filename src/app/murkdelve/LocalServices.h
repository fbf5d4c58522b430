#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "clients/adverts/LocalRewardedAdClient.h"
#include "clients/game_services/LocalGameServicesClient.h"
#include "scenes/Services.h"

namespace app {

// The outside services that work on this machine, made from the deployment settings: the
// advert client behaves as "adverts"/"local" says (fill, failures, load and video times), the
// game-services client signs in as "gameServices"/"local" says, lists the achievements of its
// catalogue there and keeps its list in the data folder. Missing settings keep each client's defaults.
// Outlives the scenes it is handed to.
class LocalServices {
  public:
    LocalServices(const nlohmann::json& settings, const std::string& dataFolder);
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // What the scenes hand to the game's services.
    scenes::Services services() { return {&adverts_, &gameServices_}; }
    clients::LocalRewardedAdClient& adverts() { return adverts_; }
    clients::LocalGameServicesClient& gameServices() { return gameServices_; }

  private:
    clients::LocalRewardedAdClient adverts_;
    clients::LocalGameServicesClient gameServices_;
};

}  // namespace app
