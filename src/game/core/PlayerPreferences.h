#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FileWriter.h"
#include "game/core/Location.h"
#include "game/core/LocationData.h"
#include "game/core/PlayerData.h"

namespace game {

// The live player profile: one long-lived component that every screen reads and changes
// directly. Loaded from bc.dat once when created; written back whole by SaveData().
class PlayerPreferences : public engine::Component {
  public:
    static PlayerPreferences* pp;

    // Authored starting values of a new profile.
    static constexpr std::int32_t kStartLevel = 1;
    static constexpr std::int32_t kStartXp = 0;
    static constexpr std::int32_t kStartWeaponLevel = 0;
    static constexpr std::int32_t kStartShieldLevel = 0;
    static constexpr std::array<std::int32_t, 4> kStartActions{1, 1, 1, 1};

    std::int32_t level = kStartLevel;
    std::int32_t xp = kStartXp;
    std::int32_t weaponLevel = kStartWeaponLevel;
    std::int32_t shieldLevel = kStartShieldLevel;
    std::array<std::int32_t, 4> actions = kStartActions;
    std::int32_t enemiesSlain = 0;
    std::int32_t enemiesEncountered = 0;
    bool prologShown = false;
    std::array<LocationData, kLocationCount> locationData{};
    bool soundMusic = true;
    bool soundFX = true;
    std::optional<Location> curLocation;   // not saved; none until a location is chosen
    bool showMainMenu = true;              // not saved
    bool shouldShowExpansionAnim = false;  // not saved
    std::array<bool, kAchievementCount> achievements{};
    std::array<std::int32_t, 4> spellsCast{};
    std::int32_t numOfRewards = 0;

    // Set when bc.dat existed but could not be read: either it was damaged and was kept beside
    // the new one, or it could not be opened or read at all and was left alone (then this run
    // never saves over it). `loadWarningText` tells the player which, naming the file.
    bool loadWarning = false;
    std::string loadWarningText;
    // The player has closed the notice of `loadWarning` in this run.
    bool loadWarningDismissed = false;

    void Awake() override;
    void OnDestroy() override;

    void LoadData();
    // Hands the whole profile to the file writer. False when it is already known that the file
    // was not written (the player is told and the next save tries again). A write that fails
    // later is told of when its answer comes, and the sound switches then go back to what the
    // file holds.
    bool SaveData();
    void UpdateData(const PlayerData& data);
    PlayerData ToRecord() const;
    void ResetData();

    // The save file's path: the private data folder + "/bc.dat".
    static std::string SavePath();

  private:
    // First-start values: locations 0, 8 and 9 open, sound on; then saved.
    void StartNewProfile();
    // What the disk answered about the save asked for as `ask`.
    void Answered(std::uint64_t ask, bool musicAsked, bool fxAsked, const std::string& path,
                  const engine::FileWriter::Answer& answer);

    // An unreadable save was left in its place: never write over it in this run.
    bool savesBlocked_ = false;
    // Tells this profile's saves from those of one that came before it.
    std::uint64_t serial_ = 0;
    std::uint64_t asks_ = 0;
    std::uint64_t failedAsk_ = 0;
    // The sound switches as the file on disk holds them (or as a new profile starts).
    bool keptMusic_ = true;
    bool keptFX_ = true;
};

}  // namespace game
