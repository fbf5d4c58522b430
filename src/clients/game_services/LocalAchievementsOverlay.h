#pragma once
#include "engine/core/Component.h"

namespace clients {

class LocalGameServicesClient;

// The root of the local achievements list: tells its client when the list is gone with its
// scene, so the client never holds an object that no longer exists.
class LocalAchievementsOverlay : public engine::Component {
  public:
    LocalGameServicesClient* client = nullptr;

    void OnDestroy() override;
};

}  // namespace clients
