#pragma once
#include <functional>
#include <optional>
#include <string>

namespace clients {

// How far the player is towards an achievement, as the game counts it from its own records
// ("4 / 10" chests).
struct AchievementCount {
    int done = 0;
    int needed = 0;
};
// Answers for an achievement's identifier; nothing where the game keeps no count of it.
using AchievementCounter = std::function<std::optional<AchievementCount>(const std::string& id)>;

// The online achievements service as the game sees it. Answers arrive on the main thread.
class IGameServicesClient {
  public:
    virtual ~IGameServicesClient() = default;

    // Builds the default configuration, initialises the client with it and activates it.
    virtual void Activate() = 0;
    virtual bool IsSignedIn() const = 0;
    // Signs the local user in; `done` receives success or failure.
    virtual void SignIn(std::function<void(bool success)> done) = 0;
    // Reports an achievement's progress in percent (100 = earned); `done` may be empty.
    virtual void ReportProgress(const std::string& id, double percent,
                                std::function<void(bool success)> done = {}) = 0;
    // Opens the service's achievements list.
    virtual void ShowAchievements() = 0;
    // Whether the achievements list is open over the game, and closing it. A list that the
    // service shows outside the game (a screen of the phone's own) is never open here: the
    // phone's Back key closes it without the game.
    virtual bool IsShowingAchievements() const { return false; }
    virtual void CloseAchievements() {}
    // The game's own counts, for a list drawn on this device; an online list keeps to what it
    // was told. An empty counter takes them back.
    virtual void SetAchievementCounter(AchievementCounter counter) { (void)counter; }
    // For a list kept on this device: what went wrong reading it when activated, in words for the
    // player (naming what became of the file), and why its latest save failed (empty once a save
    // holds; not for a list left alone at start, which the first tells of). Both empty when
    // nothing did, and always for a list kept online.
    virtual std::string ReadProblem() const { return {}; }
    virtual std::string SaveProblem() const { return {}; }
};

}  // namespace clients
