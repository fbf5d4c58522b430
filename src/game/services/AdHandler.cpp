/*
 * Runs a cycle of rewarded videos around one client: Start reads the ids, attaches the callbacks
 * and requests a video, and closing a video requests the next. ShowAd stores the item on offer,
 * and the pay-out callback hands that stored item to the granter before the profile is saved. The
 * first copy to wake becomes the shared instance, and later copies destroy themselves.
 */
#include "game/services/AdHandler.h"

#include "clients/adverts/IRewardedAdClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/Settings.h"
#include "game/services/IAdRewardGranter.h"

namespace game {

AdHandler* AdHandler::ah = nullptr;

AdHandler::Ids AdHandler::ReadIds() {
    Ids ids;
    const nlohmann::json& all = Settings::Get();
    const auto group = all.find("adverts");
    if (group == all.end() || !group->is_object()) {
        engine::Log::Warning("No \"adverts\" settings: adverts cannot load.");
        return ids;
    }
    // A missing key or a value that is not a string gives an empty id instead of an exception.
    auto text = [&](const char* key) {
        const auto it = group->find(key);
        return it != group->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    ids.appId = text("appId");
    ids.rewardedAdUnitId = text("rewardedAdUnitId");
    return ids;
}

void AdHandler::Awake() {
    if (!ah) {
        gameObject()->DontDestroyOnLoad();
        ah = this;
    } else if (ah != this) {
        gameObject()->Destroy();
    }
}

void AdHandler::Start() {
    // A second copy only waits for its destruction.
    if (ah != this) return;
    const Ids ids = ReadIds();
    adUnitIdReward = ids.rewardedAdUnitId;
    if (!rewardBasedVideo) return;
    rewardBasedVideo->Initialise(ids.appId);
    // Handlers are attached before the first load so that its outcome is not missed, and the flag
    // keeps a repeated Start from attaching them twice.
    if (!rewardBasedEventHandlersSet) {
        handlerIds_[0] = rewardBasedVideo->AddLoadedHandler([this] { HandleRewardBasedVideoLoaded(); });
        handlerIds_[1] = rewardBasedVideo->AddFailedToLoadHandler(
            [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); });
        handlerIds_[2] = rewardBasedVideo->AddRewardedHandler(
            [this](const std::string& type, double amount) { HandleRewardBasedVideoRewarded(type, amount); });
        handlerIds_[3] = rewardBasedVideo->AddClosedHandler([this] { HandleOnCloseVideo(); });
        rewardBasedEventHandlersSet = true;
    }
    LoadRewardedVid();
}

void AdHandler::OnDestroy() {
    // The client outlives this component: its handlers must not call into a destroyed one.
    if (rewardBasedVideo && rewardBasedEventHandlersSet)
        for (int id : handlerIds_) rewardBasedVideo->Detach(id);
    rewardBasedEventHandlersSet = false;
    // Only the registered copy clears the pointer, so the end of a duplicate leaves the service
    // reachable.
    if (ah == this) ah = nullptr;
}

bool AdHandler::IsAdLoaded() {
    // Asking clears the stored reward, so call this before ShowAd and not between it and the
    // pay-out, which would then grant None.
    rewardToGet = E_Equipment::None;
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) return true;
    LoadRewardedVid();
    return false;
}

void AdHandler::ShowAd(E_Equipment itemToGet) {
    rewardToGet = itemToGet;
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) rewardBasedVideo->Show();
}

void AdHandler::LoadRewardedVid() {
    // A video already loaded is kept, so repeated requests do not replace it.
    if (!rewardBasedVideo || rewardBasedVideo->IsLoaded()) return;
    rewardBasedVideo->Load(adUnitIdReward);
}

void AdHandler::HandleRewardBasedVideoLoaded() {}

void AdHandler::HandleRewardBasedVideoFailedToLoad(const std::string&) {}

void AdHandler::HandleRewardBasedVideoRewarded(const std::string&, double) {
    if (!PlayerPreferences::pp) {
        engine::Log::Error("An advert paid out but there is no profile to give the reward to.");
        return;
    }
    if (rewardGranter)
        rewardGranter->GrantAdReward(rewardToGet);
    else
        engine::Log::Error("An advert paid out but nothing grants its reward.");
    // Saved after the grant, so that the file includes what the granter changed.
    PlayerPreferences::pp->SaveData();
}

void AdHandler::HandleOnCloseVideo() {
    LoadRewardedVid();
    if (hideAdFlag) hideAdFlag();
}

}  // namespace game
