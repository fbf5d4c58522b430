#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "clients/game_services/IGameServicesClient.h"

namespace engine {
class GameObject;
}

namespace clients {

class LocalAchievementsOverlay;

// A game-services client that works on this machine: sign-in succeeds unless configured to
// fail, progress reports are kept in a JSON file (identifier -> highest percent; a damaged one is
// kept aside as "<file>.damaged" and a fresh list started, one that cannot be read is left as it
// is and never written in that run), and the
// achievements list is a full-screen overlay of its own, listing the service's catalogue as
// earned (reported at 100 or more) or not, with the game's count beside those it counts.
class LocalGameServicesClient : public IGameServicesClient {
  public:
    // One achievement as the service knows it.
    struct CatalogueEntry {
        std::string id;
        std::string name;
        std::string description;
    };
    struct Options {
        bool failSignIn = false;     // every sign-in answers failure
        bool startSignedIn = false;  // the user is signed in already when the game starts
    };
    // Reads the keys above from an object ("failSignIn", "startSignedIn"); missing or unusable
    // values keep their defaults.
    static Options OptionsFromJson(const nlohmann::json& j);
    // The catalogue under "catalogue" in the same object: a list of {"id", "name",
    // "description"}; entries without an id are left out.
    static std::vector<CatalogueEntry> CatalogueFromJson(const nlohmann::json& j);

    // `filePath`: where the achievements list lives (usually <data folder>/achievements.json).
    explicit LocalGameServicesClient(std::string filePath);
    LocalGameServicesClient(std::string filePath, Options options);
    ~LocalGameServicesClient() override;
    LocalGameServicesClient(const LocalGameServicesClient&) = delete;
    LocalGameServicesClient& operator=(const LocalGameServicesClient&) = delete;

    // The usual file in a data folder.
    static std::string DefaultFile(const std::string& dataFolder);

    void Activate() override;
    bool IsSignedIn() const override;
    void SignIn(std::function<void(bool success)> done) override;
    void ReportProgress(const std::string& id, double percent,
                        std::function<void(bool success)> done = {}) override;
    // Opens the list overlay (when the engine runs; a second call shows it afresh).
    void ShowAchievements() override;
    void SetAchievementCounter(AchievementCounter counter) override { counter_ = std::move(counter); }
    // The list's close button.
    void CloseAchievements() override;
    bool IsShowingAchievements() const override { return panel_ != nullptr; }
    std::string ReadProblem() const override { return readProblem_; }
    std::string SaveProblem() const override { return saveProblem_; }

    // Identifier -> highest progress reported, as stored in the file.
    const std::map<std::string, double>& Achievements() const { return list_; }
    // Every report in the order it was made (this run).
    const std::vector<std::pair<std::string, double>>& Reports() const { return reports_; }
    bool isActive() const { return active_; }
    int timesShown() const { return timesShown_; }
    // Called when the list is to be shown (a view can open itself here).
    std::function<void(const std::map<std::string, double>&)> onShow;

    // What the list shows, in its order.
    std::vector<CatalogueEntry> catalogue;
    // The list lies above every game canvas.
    int sortingOrder = 1000;
    // The highest progress reported for an achievement, 0 when none was.
    double ProgressOf(const std::string& id) const;
    // The list overlay while it shows, else nullptr; its rows and close button.
    engine::GameObject* listPanel() const { return panel_; }
    engine::GameObject* listRows() const { return rows_; }
    engine::GameObject* closeButton() const { return closeButton_; }

    // The overlay's object went with its scene.
    void OverlayGone();

  private:
    bool Save();
    void BuildList();
    void AddRow(const CatalogueEntry& entry, int index);

    std::string filePath_;
    Options options_;
    std::string readProblem_;
    std::string saveProblem_;
    // The file could not be read and is left as it is.
    bool writesBlocked_ = false;
    // The list holds progress that its file does not yet: the next report saves it.
    bool unsaved_ = false;
    // The saves asked for, and the latest whose write failed.
    std::uint64_t asks_ = 0;
    std::uint64_t failedAsk_ = 0;
    // Gone with the client: a save answered after it has nothing to tell.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool active_ = false;
    bool signedIn_ = false;
    int timesShown_ = 0;
    std::map<std::string, double> list_;
    std::vector<std::pair<std::string, double>> reports_;
    AchievementCounter counter_;
    LocalAchievementsOverlay* overlay_ = nullptr;
    engine::GameObject* panel_ = nullptr;
    engine::GameObject* rows_ = nullptr;
    engine::GameObject* closeButton_ = nullptr;
};

}  // namespace clients
