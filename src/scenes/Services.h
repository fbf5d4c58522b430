#pragma once

namespace clients {
class IGameServicesClient;
class IRewardedAdClient;
class ISaveTransfer;
class IStoryRunner;
}  // namespace clients

namespace scenes {

// The outside services the scenes hand to the game's long-lived services. They belong to whoever
// made them (the application, a test) and outlive every scene; a missing one means the game
// goes without it (no adverts, achievements kept only on the device).
struct Services {
    clients::IRewardedAdClient* adverts = nullptr;
    clients::IGameServicesClient* gameServices = nullptr;
    // Tells the menu's stories; without one a story ends as soon as it starts.
    clients::IStoryRunner* stories = nullptr;
    // The game was started with the developer option: the menu offers the developer panel.
    bool developer = false;
    // Moves the save in and out as a file (the browser build): the settings offer it when given.
    clients::ISaveTransfer* saveTransfer = nullptr;
};

}  // namespace scenes
