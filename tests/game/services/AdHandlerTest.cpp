/*
 * Drives the advert service with a local client whose fill rate, loading time and video length are
 * chosen per test. The rig hands the client, the reward granter and a counting callback to the
 * service before the first frame, which starts it and sends the first load request. From there
 * IsAdLoaded asks for a load when nothing is ready, ShowAd records the reward and plays a ready
 * video, and the end of the video grants and saves that reward. Closing, early or not, calls
 * hideAdFlag and requests the next advert.
 */
#include <gtest/gtest.h>

#include "clients/adverts/LocalRewardedAdClient.h"
#include "engine/core/GameObject.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/SaveFile.h"
#include "game/rewards/AdRewardGranter.h"
#include "game/rewards/RewardGenerator.h"
#include "game/services/AdHandler.h"
#include "support/Harness.h"

namespace {

using clients::LocalRewardedAdClient;
using engine::GameObject;
using game::AdHandler;
using game::E_Equipment;
using game::PlayerPreferences;
using game::RewardGenerator;

// In these tests a fill of 1 lets a load succeed and 0 leaves nothing ready. Zero loading seconds
// make an advert available straight after the start.
LocalRewardedAdClient::Config make_config(float fill, float loadSeconds, float videoSeconds) {
    LocalRewardedAdClient::Config c;
    c.fillRate = fill;
    c.loadSeconds = loadSeconds;
    c.videoSeconds = videoSeconds;
    return c;
}

// The profile, a local advert client handed to the advert service, and the service, started.
struct AdRig {
    explicit AdRig(LocalRewardedAdClient::Config config) : owned(config) {
        // This is static and outlives a rig, so a reward left by an earlier test would otherwise
        // show up here.
        RewardGenerator::adReward = E_Equipment::None;
        prefs = GameObject::Create("Profile")->AddComponent<PlayerPreferences>();
        ads = GameObject::Create("Ads")->AddComponent<AdHandler>();
        ads->rewardBasedVideo = client;
        ads->rewardGranter = &game::AdRewardGranter::Shared();
        ads->hideAdFlag = [this] { ++hidden; };
        h.Frame();
    }
    // What bc.dat holds right now.
    game::PlayerData Saved() const {
        game::PlayerData d;
        // A failed read is reported but does not stop the test; the default data is then returned.
        EXPECT_TRUE(game::SaveFile::Read(PlayerPreferences::SavePath(), d).ok());
        return d;
    }

    // The client goes last: the service unhooks from it when the engine shuts down.
    LocalRewardedAdClient owned;
    testsupport::Harness h;
    LocalRewardedAdClient* client = &owned;
    PlayerPreferences* prefs = nullptr;
    AdHandler* ads = nullptr;
    int hidden = 0;
};

TEST(AdHandlerTest, StartsTheClientWithTheSettingsIdsAndAsksForAnAdvert) {
    AdRig rig(make_config(1, 1, 5));
    const AdHandler::Ids ids = AdHandler::ReadIds();
    EXPECT_FALSE(ids.appId.empty());
    EXPECT_FALSE(ids.rewardedAdUnitId.empty());
    EXPECT_EQ(rig.client->appId(), ids.appId);
    EXPECT_EQ(rig.client->adUnitId(), ids.rewardedAdUnitId);
    EXPECT_EQ(rig.ads->adUnitIdReward, ids.rewardedAdUnitId);
    EXPECT_EQ(rig.client->loadRequests(), 1);
    EXPECT_TRUE(rig.ads->rewardBasedEventHandlersSet);
    EXPECT_EQ(rig.ads->rewardBasedVideo, rig.client);
}

TEST(AdHandlerTest, EveryCheckWithoutAReadyAdvertAsksForAnotherLoad) {
    AdRig rig(make_config(1, 2, 5));
    EXPECT_FALSE(rig.ads->IsAdLoaded());
    EXPECT_FALSE(rig.ads->IsAdLoaded());  // still loading: asked again all the same
    // One request comes from the start and one from each of the two checks, 1 + 2 = 3. The later
    // check finds an advert ready and adds none.
    EXPECT_EQ(rig.client->loadRequests(), 3);
    rig.h.Advance(2.1f);
    EXPECT_TRUE(rig.ads->IsAdLoaded());
    EXPECT_EQ(rig.client->loadRequests(), 3);
}

TEST(AdHandlerTest, AVideoWatchedToTheEndGrantsTheOfferedRewardAndSavesBeforeClosing) {
    AdRig rig(make_config(1, 0, 3));
    const int weapon = rig.prefs->weaponLevel;
    // Stays -1 if the callback never runs, which cannot be mistaken for weapon + 1.
    int savedAtClose = -1;
    // Replaces the rig's callback, so it has to keep the count itself. It reads the file at the
    // moment of closing, so a save made only afterwards would leave the old level here.
    rig.ads->hideAdFlag = [&] {
        ++rig.hidden;
        savedAtClose = rig.Saved().weaponLevel;
    };
    ASSERT_TRUE(rig.ads->IsAdLoaded());
    rig.ads->ShowAd(E_Equipment::Sword);
    rig.h.Advance(3.1f);
    EXPECT_EQ(rig.prefs->weaponLevel, weapon + 1);
    EXPECT_EQ(RewardGenerator::adReward, E_Equipment::Sword);  // the next chest presents it
    EXPECT_EQ(savedAtClose, weapon + 1);
    EXPECT_EQ(rig.hidden, 1);
    EXPECT_EQ(rig.client->loadRequests(), 2);  // the next advert is on its way
    EXPECT_TRUE(rig.client->IsLoaded());
}

TEST(AdHandlerTest, ClosingEarlyGrantsNothingButStillHidesTheOfferAndLoadsTheNext) {
    AdRig rig(make_config(1, 0, 5));
    const int shield = rig.prefs->shieldLevel;
    ASSERT_TRUE(rig.ads->IsAdLoaded());
    rig.ads->ShowAd(E_Equipment::Shield);
    rig.h.Advance(1);
    rig.h.Tap(rig.client->closeButton());
    // Runs past the moment the five-second video would have ended, so a late grant would be caught
    // too.
    rig.h.Advance(5);
    EXPECT_EQ(rig.prefs->shieldLevel, shield);
    EXPECT_EQ(rig.Saved().shieldLevel, shield);
    EXPECT_EQ(RewardGenerator::adReward, E_Equipment::None);
    EXPECT_EQ(rig.hidden, 1);
    EXPECT_EQ(rig.client->loadRequests(), 2);
}

TEST(AdHandlerTest, WithNoAdvertReadyShowAdShowsNothingAndTheCheckClearsTheReward) {
    AdRig rig(make_config(0, 0, 0));
    rig.ads->ShowAd(E_Equipment::Potion);
    // ShowAd records the reward even with nothing to play. It stays until the next IsAdLoaded
    // check finds no advert and resets it to None.
    EXPECT_EQ(rig.ads->rewardToGet, E_Equipment::Potion);
    rig.h.Frame();
    EXPECT_EQ(rig.client->videoPanel(), nullptr);
    EXPECT_EQ(RewardGenerator::adReward, E_Equipment::None);
    EXPECT_FALSE(rig.ads->IsAdLoaded());
    EXPECT_EQ(rig.ads->rewardToGet, E_Equipment::None);
    EXPECT_EQ(rig.hidden, 0);
}

TEST(AdHandlerTest, TheRewardIsTheOneOfTheLastShowAd) {
    AdRig rig(make_config(1, 1, 0));
    const auto potions = rig.prefs->actions[0];
    const int weapon = rig.prefs->weaponLevel;
    // Sword is recorded here, then replaced by the later Potion call. Only the second call plays a
    // video, so the weapon level must not move.
    rig.ads->ShowAd(E_Equipment::Sword);  // nothing ready yet: no video, the offer stays
    rig.h.Advance(1.1f);
    ASSERT_TRUE(rig.ads->IsAdLoaded());
    rig.ads->ShowAd(E_Equipment::Potion);
    rig.h.Frame();
    EXPECT_EQ(rig.prefs->actions[0], potions + 1);
    EXPECT_EQ(rig.prefs->weaponLevel, weapon);
    EXPECT_EQ(RewardGenerator::adReward, E_Equipment::Potion);
}

TEST(AdHandlerTest, ASecondServiceDestroysItselfAndTheFirstKeepsItsHandlersOnce) {
    AdRig rig(make_config(1, 0, 0));
    GameObject* copy = GameObject::Create("Ads copy");
    copy->AddComponent<AdHandler>();
    rig.h.Frame();
    EXPECT_EQ(AdHandler::ah, rig.ads);
    EXPECT_EQ(rig.client->loadRequests(), 1);  // the copy asked for nothing
    // Handlers attached twice would grant twice, giving weapon + 2 and a hidden count of 2 below.
    rig.ads->Start();                          // a second start attaches nothing more
    const int weapon = rig.prefs->weaponLevel;
    ASSERT_TRUE(rig.ads->IsAdLoaded());
    rig.ads->ShowAd(E_Equipment::Sword);
    rig.h.Frame();
    EXPECT_EQ(rig.prefs->weaponLevel, weapon + 1);
    EXPECT_EQ(rig.hidden, 1);
}

// Built by hand because AdRig always supplies a client; the static reward therefore has to be
// reset here as well.
TEST(AdHandlerTest, WithoutAClientNoAdvertIsEverReadyAndNothingIsGranted) {
    testsupport::Harness h;
    RewardGenerator::adReward = E_Equipment::None;
    auto* prefs = GameObject::Create("Profile")->AddComponent<PlayerPreferences>();
    auto* ads = GameObject::Create("Ads")->AddComponent<AdHandler>();
    int hidden = 0;
    ads->hideAdFlag = [&] { ++hidden; };
    h.Frame();
    const int weapon = prefs->weaponLevel;
    EXPECT_FALSE(ads->rewardBasedEventHandlersSet);
    EXPECT_FALSE(ads->IsAdLoaded());
    ads->ShowAd(E_Equipment::Sword);
    h.Advance(1);
    EXPECT_EQ(prefs->weaponLevel, weapon);
    EXPECT_EQ(RewardGenerator::adReward, E_Equipment::None);
    EXPECT_EQ(hidden, 0);
}

}  // namespace
