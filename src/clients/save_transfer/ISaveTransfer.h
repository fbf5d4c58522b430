#pragma once
#include <functional>
#include <string>

namespace clients {

// Moves the save between this device and a file of the player's: out as a download, in from a
// file the player picks. Where the save is a file the player can reach already (the desktop),
// there is none.
class ISaveTransfer {
  public:
    virtual ~ISaveTransfer() = default;
    // Hands the save out; the reason when it cannot (nothing saved yet), else empty.
    virtual std::string Export() = 0;
    // Asks the player for a save file. `refused` gets the reason when the file picked is no save
    // the game can read, and the current save is kept; a save taken restarts the game on it.
    virtual void Import(std::function<void(const std::string& reason)> refused) = 0;
};

}  // namespace clients
