/*
 * Passes frame time to the client while one is linked, and unlinks it when the component is
 * destroyed.
 */
#include "clients/adverts/LocalAdOverlay.h"

#include "clients/adverts/LocalRewardedAdClient.h"
#include "engine/core/Time.h"

namespace clients {

void LocalAdOverlay::Update() {
    if (client) client->Tick(engine::Time::deltaTime());
}

void LocalAdOverlay::OnDestroy() {
    if (client) client->OverlayGone();
    client = nullptr;
}

}  // namespace clients
