/*
 * Passes the list's destruction on to the client, when one is still attached.
 */
#include "clients/game_services/LocalAchievementsOverlay.h"

#include "clients/game_services/LocalGameServicesClient.h"

namespace clients {

void LocalAchievementsOverlay::OnDestroy() {
    if (client) client->OverlayGone();
    client = nullptr;
}

}  // namespace clients
