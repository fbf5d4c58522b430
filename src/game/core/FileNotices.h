#pragma once
#include <map>
#include <string>
#include <vector>

namespace game {

// What the player is told about the files kept in the data folder (the profile, the options,
// the achievements list): the problems found reading them at start, which the menu's load notice
// shows, and the saves that failed, which a notice in every scene shows until a save of that
// file holds again. Kept for the run, for the current data folder.
class FileNotices {
  public:
    // A file could not be read at start; `text` says so to the player, naming what became of it.
    static void AddLoadProblem(const std::string& text);
    static const std::vector<std::string>& LoadProblems();
    // How many of the load problems the player has closed the notice of.
    static std::size_t loadProblemsSeen();
    static void SeeLoadProblems();

    // A save of `file` failed for `reason` (logged with the line the player sees); the next save
    // of it tries again.
    static void SaveFailed(const std::string& file, const std::string& reason);
    // A save of `file` held: its failure is over.
    static void Saved(const std::string& file);
    // "Your progress could not be saved: <reason>" of the latest failure still standing, or empty.
    static std::string SaveProblem();
    // The same while the player has not closed its notice; a failure after a save that held, or
    // one for another reason, is new and shows again.
    static std::string UnseenSaveProblem();
    static void SeeSaveProblem();

    // Forgets everything (tests).
    static void Reset();
};

}  // namespace game
