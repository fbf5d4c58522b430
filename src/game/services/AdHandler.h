#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/core/Enums.h"

namespace clients {
class IRewardedAdClient;
}

namespace game {

class IAdRewardGranter;

// The one advert service: keeps a rewarded video loaded, tells the win/lose screen whether
// one is ready, shows it, and grants the offered reward when the video has paid out.
// Survives scene changes.
class AdHandler : public engine::Component {
  public:
    static AdHandler* ah;

    // The advert client, handed in by whoever builds the service and living longer than it;
    // without one no advert is ever ready.
    clients::IRewardedAdClient* rewardBasedVideo = nullptr;
    bool rewardBasedEventHandlersSet = false;
    std::string adUnitIdReward;
    E_Equipment rewardToGet = E_Equipment::None;

    // Gives the reward a watched video paid for; handed in by whoever builds the service (the
    // chest rules' granter) and living longer than it. Without one a pay-out grants nothing.
    IAdRewardGranter* rewardGranter = nullptr;

    // Takes the advert offer off the win/lose screen when an advert closes; the Game scene
    // wires it to its controller's HideAdFlag(). Empty: nothing to hide.
    std::function<void()> hideAdFlag;

    // The two identifiers of the advert account, from the "adverts" object of the settings.
    struct Ids {
        std::string appId;
        std::string rewardedAdUnitId;
    };
    static Ids ReadIds();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsAdLoaded();
    void ShowAd(E_Equipment itemToGet);
    void LoadRewardedVid();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
    void HandleOnCloseVideo();

  private:
    int handlerIds_[4] = {};
};

}  // namespace game
