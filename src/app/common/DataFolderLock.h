#pragma once
// One game at a time on a data folder. Two games on one folder would write over each other's
// progress, and one would clear the other's half-written temporary files; so the game (and each
// simulator seed) holds this lock from the start until it ends, and a second start on the folder
// stops. The system lets go of the lock when the process ends in any way, a kill included, so a
// folder is never left locked by a game that is gone.
#include <string>

namespace app {

class DataFolderLock {
  public:
    // The file in the data folder the lock is held on; it stays there between games.
    static constexpr const char* kFileName = "murkdelve.lock";

    // The folder held, or `error` saying why not (the folder is in use, or cannot be locked).
    static DataFolderLock Take(const std::string& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    bool held() const { return error_.empty(); }
    // One line naming the folder: "the data folder DIR is in use by another game (process N)".
    const std::string& error() const { return error_; }
    // Whether another game holds the folder (rather than it failing to be locked at all).
    bool inUse() const { return inUse_; }

  private:
    DataFolderLock() = default;
    int fd_ = -1;
    bool inUse_ = false;
    std::string error_;
};

}  // namespace app
