#include "game/core/PlayerPreferences.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "game/core/SaveFile.h"

namespace game {

PlayerPreferences* PlayerPreferences::pp = nullptr;

namespace {

namespace fs = std::filesystem;

// Where an unreadable save file is kept: bc.dat.damaged, or .damaged.1, .2 ... when an earlier
// one is already there.
std::string free_damaged_name(const std::string& path) {
    const std::string base = path + ".damaged";
    std::error_code ec;
    if (!fs::exists(base, ec)) return base;
    for (int n = 1;; ++n) {
        std::string candidate = base + "." + std::to_string(n);
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

// Moves the file aside (or copies it when it cannot be moved). Empty on failure.
std::string keep_damaged_file(const std::string& path, std::string& error) {
    const std::string target = free_damaged_name(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (!ec) return target;
    std::error_code copyEc;
    if (fs::copy_file(path, target, copyEc)) return target;
    error = ec.message();
    return {};
}

std::string file_name(const std::string& path) {
    return fs::path(path).filename().string();
}

}  // namespace

void PlayerPreferences::Awake() {
    if (pp != nullptr && pp != this) {
        gameObject()->Destroy();
        return;
    }
    gameObject()->DontDestroyOnLoad();
    pp = this;
    LoadData();
}

void PlayerPreferences::OnDestroy() {
    if (pp == this) pp = nullptr;
}

std::string PlayerPreferences::SavePath() {
    return engine::Application::persistentDataPath() + "/bc.dat";
}

void PlayerPreferences::LoadData() {
    const std::string path = SavePath();
    // A save killed half-way leaves its temporary file beside bc.dat; bc.dat itself is whole.
    for (const std::string& leftover : engine::AtomicFile::RemoveLeftovers(path))
        engine::Log::Info("Removed " + leftover + ", left by a save that was cut short");
    PlayerData record;
    const SaveFile::Result read = SaveFile::Read(path, record);
    if (read.ok()) {
        UpdateData(record);
        return;
    }
    if (read.status == SaveFile::Status::IoError) {
        // The file may be perfectly good behind a permission, a folder in its place or a failing
        // disk: leave it where it is and never write over it in this run.
        savesBlocked_ = true;
        loadWarning = true;
        engine::Log::Error(
            "The save file " + path + " could not be read (" + read.message +
            "); it was left as it is, a new profile was started and will not be saved over it.");
        loadWarningText = "Your saved progress could not be read (" + read.message +
                          "). The file was left as it is; this game will not be saved over it, so put the "
                          "problem right and start again to carry on from your save.";
    } else if (read.status != SaveFile::Status::Missing) {
        // The file is there but is no profile we can read: keep it for the player, then start
        // afresh rather than overwriting it.
        std::string error;
        const std::string kept = keep_damaged_file(path, error);
        loadWarning = true;
        if (!kept.empty()) {
            engine::Log::Error("The save file " + path + " could not be read (" + read.message +
                               "); it was kept as " + kept + " and a new profile was started.");
            loadWarningText =
                "Your saved progress could not be read. A new game was started; the old save was kept as " +
                file_name(kept) + ".";
        } else {
            savesBlocked_ = true;
            engine::Log::Error("The save file " + path + " could not be read (" + read.message +
                               ") and could not be kept aside (" + error +
                               "); a new profile was started and will not be saved over it.");
            loadWarningText =
                "Your saved progress could not be read. A new game was started, but it will not be saved so "
                "that the old save file stays untouched.";
        }
    }
    StartNewProfile();
}

void PlayerPreferences::StartNewProfile() {
    locationData[0].locationUnlocked = true;
    locationData[8].locationUnlocked = true;
    locationData[9].locationUnlocked = true;
    soundMusic = true;
    soundFX = true;
    SaveData();
}

PlayerData PlayerPreferences::ToRecord() const {
    PlayerData d;
    d.level = level;
    d.xp = xp;
    d.weaponLevel = weaponLevel;
    d.shieldLevel = shieldLevel;
    d.actions = actions;
    d.enemiesSlain = enemiesSlain;
    d.enemiesEncountered = enemiesEncountered;
    d.prologShown = prologShown;
    d.locaitonData = locationData;
    d.soundMusic = soundMusic;
    d.soundFX = soundFX;
    d.achievements = achievements;
    d.spellsCast = spellsCast;
    d.numOfRewards = numOfRewards;
    return d;
}

bool PlayerPreferences::SaveData() {
    const std::string path = SavePath();
    if (savesBlocked_) {
        engine::Log::Error("The profile was not saved: " + path +
                           " holds an unreadable save that could not be kept aside.");
        return false;
    }
    const SaveFile::Result written = SaveFile::Write(path, ToRecord());
    if (!written.ok()) {
        engine::Log::Error("Could not save the profile to " + path + ": " + written.message);
        return false;
    }
    return true;
}

void PlayerPreferences::UpdateData(const PlayerData& data) {
    level = data.level;
    xp = data.xp;
    weaponLevel = data.weaponLevel;
    shieldLevel = data.shieldLevel;
    actions = data.actions;
    enemiesSlain = data.enemiesSlain;
    enemiesEncountered = data.enemiesEncountered;
    prologShown = data.prologShown;
    locationData = data.locaitonData;
    soundMusic = data.soundMusic;
    soundFX = data.soundFX;
    achievements = data.achievements;
    spellsCast = data.spellsCast;
    numOfRewards = data.numOfRewards;
    // A map with nothing open has nothing to tap: the first location is always open.
    if (std::none_of(locationData.begin(), locationData.end(),
                     [](const LocationData& l) { return l.locationUnlocked; }))
        locationData[0].locationUnlocked = true;
}

void PlayerPreferences::ResetData() {
    SaveData();
}

}  // namespace game
