/*
 * Puts the profile, audio, achievement and advert components on objects of their own in the scene,
 * passing on the caller's client pointers as they come, null included.
 */
#include "scenes/ServiceObjects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/achievements/AchievementHandler.h"
#include "game/core/PlayerPreferences.h"
#include "game/rewards/AdRewardGranter.h"
#include "game/services/AdHandler.h"
#include "game/services/AudioHandler.h"
#include "game/services/SoundBook.h"

namespace scenes {

void AddServices(engine::Scene& scene, const Services& services) {
    scene.NewObject("PlayerPreferences", nullptr, false)->AddComponent<game::PlayerPreferences>();
    engine::GameObject* audio = scene.NewObject("AudioHandler", nullptr, false);
    // AudioHandler joins this object only after its kSourceCount sources, so all of them are there
    // from the moment it exists; keep that order.
    for (int i = 0; i < game::AudioHandler::kSourceCount; ++i) audio->AddComponent<engine::AudioSource>();
    game::SoundBook::Shared().AssignTo(*audio->AddComponent<game::AudioHandler>());
    scene.NewObject("AchievementHandler", nullptr, false)->AddComponent<game::AchievementHandler>()->client =
        services.gameServices;
    auto* ads = scene.NewObject("AdHandler", nullptr, false)->AddComponent<game::AdHandler>();
    ads->rewardBasedVideo = services.adverts;
    ads->rewardGranter = &game::AdRewardGranter::Shared();
}

}  // namespace scenes
