#pragma once
#include <nlohmann/json.hpp>
#include <string>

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
    // Sets a flag and saves the file; false when the file could not be written (the player is
    // told). The game's own notes (a hint was read) still hold for the rest of the run then.
    bool SetFlag(const std::string& name, bool value) { return Store(name, value, true); }

    bool tileSymbols() const { return Flag(kTileSymbols, true); }
    // A setting the player sees: when it could not be written it stays as the file holds it, so
    // the settings never show a choice that the next start will not have.
    bool SetTileSymbols(bool on) { return Store(kTileSymbols, on, false); }

    // Where the file lives; empty without a data folder.
    const std::string& path() const { return path_; }

  private:
    void Load(const std::string& dataFolder);
    bool Store(const std::string& name, bool value, bool keepUnwritten);

    std::string folder_;
    std::string path_;
    nlohmann::json values_ = nlohmann::json::object();
    // The file could not be read: it is left as it is.
    bool writesBlocked_ = false;
};

}  // namespace game
