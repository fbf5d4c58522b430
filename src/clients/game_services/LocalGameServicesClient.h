#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "clients/game_services/IGameServicesClient.h"

namespace clients {

// A game-services client that works on this machine: sign-in succeeds unless configured to
// fail, and progress reports are kept in a JSON file (identifier -> highest percent).
class LocalGameServicesClient : public IGameServicesClient {
  public:
    struct Options {
        bool failSignIn = false;     // every sign-in answers failure
        bool startSignedIn = false;  // the user is signed in already when the game starts
    };
    // Reads the keys above from an object ("failSignIn", "startSignedIn"); missing or unusable
    // values keep their defaults.
    static Options OptionsFromJson(const nlohmann::json& j);

    // `filePath`: where the achievements list lives (usually <data folder>/achievements.json).
    explicit LocalGameServicesClient(std::string filePath);
    LocalGameServicesClient(std::string filePath, Options options);

    // The usual file in a data folder.
    static std::string DefaultFile(const std::string& dataFolder);

    void Activate() override;
    bool IsSignedIn() const override;
    void SignIn(std::function<void(bool success)> done) override;
    void ReportProgress(const std::string& id, double percent,
                        std::function<void(bool success)> done = {}) override;
    void ShowAchievements() override;

    // Identifier -> highest progress reported, as stored in the file.
    const std::map<std::string, double>& Achievements() const { return list_; }
    // Every report in the order it was made (this run).
    const std::vector<std::pair<std::string, double>>& Reports() const { return reports_; }
    bool isActive() const { return active_; }
    int timesShown() const { return timesShown_; }
    // Called when the list is to be shown (a view can open itself here).
    std::function<void(const std::map<std::string, double>&)> onShow;

  private:
    bool Save();

    std::string filePath_;
    Options options_;
    bool active_ = false;
    bool signedIn_ = false;
    int timesShown_ = 0;
    std::map<std::string, double> list_;
    std::vector<std::pair<std::string, double>> reports_;
};

}  // namespace clients
