#pragma once

namespace clients {
class IGameServicesClient;
class IRewardedAdClient;
}  // namespace clients

namespace scenes {

// The outside services the scenes hand to the game's long-lived services. They belong to whoever
// made them (the application, a test) and outlive every scene; a missing one means the game
// goes without it (no adverts, achievements kept only on the device).
struct Services {
    clients::IRewardedAdClient* adverts = nullptr;
    clients::IGameServicesClient* gameServices = nullptr;
};

}  // namespace scenes
