#pragma once
#include "engine/core/Component.h"

namespace clients {

class LocalRewardedAdClient;

// The local advert client's own canvas: passes frame time to the client (loads, countdown)
// and tells it when the object is gone.
class LocalAdOverlay : public engine::Component {
  public:
    LocalRewardedAdClient* client = nullptr;

    void Update() override;
    void OnDestroy() override;
};

}  // namespace clients
