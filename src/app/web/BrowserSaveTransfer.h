#pragma once
#include <functional>
#include <string>

#include "clients/save_transfer/ISaveTransfer.h"

namespace app {

// The save out of the browser as a download of bc.dat, and in from a file the player picks: read
// with the game's own save reader first, and only a save it reads replaces the one kept (the page
// then starts again on it).
class BrowserSaveTransfer : public clients::ISaveTransfer {
  public:
    explicit BrowserSaveTransfer(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

    std::string Export() override;
    void Import(std::function<void(const std::string& reason)> refused) override;

    // Once a frame: takes a file the player picked since, if any.
    void TakePicked();
    // A refusal is told only in the scene that asked for the file (the view that would show it
    // goes with its scene).
    void SceneChanged() { ++scene_; }

    // What a damaged or unreadable file gets said; the reader's reason goes to the page's log.
    static std::string Refusal(const std::string& reason);

  private:
    std::string dataFolder_;
    std::function<void(const std::string&)> refused_;
    int scene_ = 0;
    int askedIn_ = -1;
};

}  // namespace app
