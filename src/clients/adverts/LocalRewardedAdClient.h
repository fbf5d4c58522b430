#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "clients/adverts/IRewardedAdClient.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace clients {

class LocalAdOverlay;

// A rewarded video advert played on this machine: a load answers after a while, found or not
// as the fill rate and the scripted failures say, and the video is a full-screen panel with a
// countdown and a close button. The reward is reported only when the countdown has run out;
// closing earlier gives nothing. Either way the advert then closes.
class LocalRewardedAdClient : public IRewardedAdClient {
  public:
    struct Config {
        float fillRate = 1;       // share of loads that find an advert, 0..1
        int failures = 0;         // the next this many loads fail whatever the fill
        float loadSeconds = 1;    // 0: a load answers at once
        float videoSeconds = 5;   // 0: the video ends on its first frame
        std::uint32_t seed = 1;   // of the fill draws
        int sortingOrder = 1000;  // above every game canvas
    };
    // Reads the keys above from an object ("fillRate", "failures", ...); missing or unusable
    // values keep their defaults.
    static Config ConfigFromJson(const nlohmann::json& j);

    enum class State { Idle, Loading, Loaded, Showing };

    LocalRewardedAdClient();
    explicit LocalRewardedAdClient(Config config);
    ~LocalRewardedAdClient() override;
    LocalRewardedAdClient(const LocalRewardedAdClient&) = delete;
    LocalRewardedAdClient& operator=(const LocalRewardedAdClient&) = delete;

    void Initialise(const std::string& appId) override;
    void Load(const std::string& adUnitId) override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override;

    // The close button: ends the video; the reward only comes from a video watched to the end.
    void Close();

    State state() const { return state_; }
    int loadRequests() const { return loadRequests_; }
    const std::string& appId() const { return appId_; }
    const std::string& adUnitId() const { return adUnitId_; }
    float secondsLeft() const { return videoLeft_; }
    // The full-screen video panel while one shows, else nullptr: a card in the game's colours
    // that says it stands in for an advert, with the countdown, a bar of the time watched and a
    // close control.
    engine::GameObject* videoPanel() const { return panel_; }
    engine::GameObject* closeButton() const { return closeButton_; }

    // The overlay's frame updates drive loads and the countdown.
    void Tick(float dt);
    // The overlay object went with the engine's shutdown.
    void OverlayGone();

  private:
    void ResolveLoad();
    void Finish(bool watched);
    void EnsureOverlay();
    void BuildPanel();
    void UpdateCountdown();
    float NextDraw();

    Config config_;
    State state_ = State::Idle;
    std::string appId_;
    std::string adUnitId_;
    int loadRequests_ = 0;
    float loadLeft_ = 0;
    float videoLeft_ = 0;
    std::uint32_t rng_;
    LocalAdOverlay* overlay_ = nullptr;
    engine::GameObject* panel_ = nullptr;
    engine::GameObject* closeButton_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::RectTransform* progress_ = nullptr;  // the bar of the video watched so far
};

}  // namespace clients
