#include "game/core/PlayerPreferences.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/AtomicFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "game/core/FileNotices.h"
#include "game/core/LocalOptions.h"
#include "game/core/SaveFile.h"

namespace game {

PlayerPreferences* PlayerPreferences::pp = nullptr;

namespace {

std::uint64_t profiles_made = 0;

namespace fs = std::filesystem;

// The files beside the profile whose cut-short writes a start clears away; the achievements
// list's client clears its own.
const char* const kFilesWithLeftovers[] = {"bc.dat", LocalOptions::kFileName};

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
    serial_ = ++profiles_made;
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
    // The files are read as the last saves asked of them left them.
    engine::FileWriter::WaitUntilWritten();
    // A save killed half-way leaves its temporary file beside its file; the file itself is whole.
    const std::string folder = engine::Application::persistentDataPath();
    for (const char* name : kFilesWithLeftovers)
        for (const std::string& leftover : engine::AtomicFile::RemoveLeftovers(folder + "/" + name))
            engine::Log::Info("Removed " + leftover + ", left by a save that was cut short");
    PlayerData record;
    const SaveFile::Result read = SaveFile::Read(path, record);
    if (read.ok()) {
        UpdateData(record);
        keptMusic_ = soundMusic;
        keptFX_ = soundFX;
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
        const std::string kept = engine::AtomicFile::KeepAside(path, error);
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
    // A profile that may not be written over has been told of by the load notice already.
    if (!savesBlocked_) SaveData();
}

// Mirror image of UpdateData: a persistent field has to appear in both, or its value is lost
// between runs. Note that locationData maps to the record's `locaitonData`.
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
        FileNotices::SaveFailed(path, path + " holds a save that could not be read and is left as it is");
        return false;
    }
    // A failed write leaves the old file whole; the next save writes everything again. The disk
    // answers later (at once where there is no writer thread).
    const std::uint64_t ask = ++asks_;
    const std::uint64_t serial = serial_;
    const bool music = soundMusic, fx = soundFX;
    engine::FileWriter::Write(
        path, SaveFile::Serialize(ToRecord()),
        [serial, ask, music, fx, path](const engine::FileWriter::Answer& answer) {
            if (pp && pp->serial_ == serial) {
                pp->Answered(ask, music, fx, path, answer);
            } else if (answer.latest && answer.outcome != engine::FileWriter::Outcome::Replaced) {
                // The profile has gone (the game is closing); the player still hears of a save
                // that did not hold.
                if (answer.outcome == engine::FileWriter::Outcome::Written)
                    FileNotices::Saved(path);
                else
                    FileNotices::SaveFailed(path, answer.error);
            }
        });
    return failedAsk_ != ask;
}

void PlayerPreferences::Answered(std::uint64_t ask, bool musicAsked, bool fxAsked, const std::string& path,
                                 const engine::FileWriter::Answer& answer) {
    using Outcome = engine::FileWriter::Outcome;
    if (answer.outcome == Outcome::Replaced) return;
    if (answer.outcome == Outcome::Written) {
        keptMusic_ = musicAsked;
        keptFX_ = fxAsked;
        // A newer save is still on its way and answers for itself.
        if (answer.latest) FileNotices::Saved(path);
        return;
    }
    if (!answer.latest) return;
    failedAsk_ = ask;
    FileNotices::SaveFailed(path, answer.error);
    // A switch the file does not hold never shows as kept: it goes back to what the next start
    // will have. The rest of the profile stays; the next save writes it again.
    soundMusic = keptMusic_;
    soundFX = keptFX_;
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
