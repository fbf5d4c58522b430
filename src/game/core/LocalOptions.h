#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/FileWriter.h"

namespace game {

// The player's choices that are no part of the profile record (whose fields are fixed):
// options.json beside bc.dat in the data folder, one JSON object of named flags. It is read on
// first use in a data folder and written whole, at once, on every change; names it does not know
// (from a newer game) are kept as they are. A file that is no such object is kept aside as
// options.json.damaged and the options start afresh; one that cannot be read at all is left as it
// is and never written in that run. Either way the player is told.
class LocalOptions {
  public:
    static constexpr const char* kFileName = "options.json";
    // Tiles show a symbol per colour as well as the tint, so the board reads without colour.
    static constexpr const char* kTileSymbols = "tileSymbols";

    // The options of the current data folder, read again when the folder changes. Without a data
    // folder nothing is read or written.
    static LocalOptions& Get();
    // Forgets what was read (tests).
    static void Reset();

    // A named flag, or `fallback` when the file does not hold it as true or false.
    bool Flag(const std::string& name, bool fallback) const;
    // Sets a flag and saves the file; false when it is already known that the file could not be
    // written (the player is told, at once or when the disk answers). The game's own notes (a hint
    // was read) still hold for the rest of the run then.
    bool SetFlag(const std::string& name, bool value) { return Store(name, value, true); }

    bool tileSymbols() const { return Flag(kTileSymbols, true); }
    // A setting the player sees: when it could not be written it goes back to what the file holds
    // (when the disk answers), so the settings never show a choice that the next start will not
    // have.
    bool SetTileSymbols(bool on) { return Store(kTileSymbols, on, false); }

    // Where the file lives; empty without a data folder.
    const std::string& path() const { return path_; }

  private:
    void Load(const std::string& dataFolder);
    bool Store(const std::string& name, bool value, bool keepUnwritten);
    void Answered(std::uint64_t ask, const nlohmann::json& asked, const engine::FileWriter::Answer& answer);

    std::string folder_;
    std::string path_;
    nlohmann::json values_ = nlohmann::json::object();
    // The file could not be read: it is left as it is.
    bool writesBlocked_ = false;
    // What the file on disk holds, as far as its writes have answered.
    nlohmann::json onDisk_ = nlohmann::json::object();
    // The settings the player sees, which go back to `onDisk_` when a write of them fails.
    std::set<std::string> shown_;
    // Tells these options' writes from those of options read before them.
    std::uint64_t serial_ = 0;
    std::uint64_t asks_ = 0;
    std::uint64_t failedAsk_ = 0;
};

}  // namespace game
