#pragma once
#include "scenes/Services.h"

namespace engine {
class Scene;
}

namespace scenes {

// The long-lived services, each on an object of its own in `scene`: the profile, the audio
// service with every sound, the achievement service and the advert service, the last two
// given their clients from `services` (and the advert service the chest rules' reward granter). Each keeps
// the first copy made in the run and survives scene changes; a later copy removes itself, so any scene may
// build them.
void AddServices(engine::Scene& scene, const Services& services);

}  // namespace scenes
