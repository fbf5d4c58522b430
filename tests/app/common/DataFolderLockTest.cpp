/*
 * Checks that a data folder has one holder at a time, that the lock ends with its holder, and how
 * a refusal is explained. The tests tell two refusals apart: inUse means another holder has the
 * folder, while neither held nor inUse means the lock could not be made. One test forks a real
 * second process, because a killed holder runs no destructors.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/common/DataFolderLock.h"
#include "support/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderLockTest, OneHolderAtATimeAndTheNextOnceItLetsGo) {
    testsupport::TempDir dir("folderlock");
    // Held in an optional so that the test can destroy it at a chosen moment.
    std::optional<DataFolderLock> first(DataFolderLock::Take(dir.string()));
    ASSERT_TRUE(first->held()) << first->error();
    EXPECT_TRUE(fs::is_regular_file(dir / DataFolderLock::kFileName));

    const DataFolderLock second = DataFolderLock::Take(dir.string());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.inUse());
    // The second attempt comes from the same process and must still be refused, so the process
    // named is this one.
    EXPECT_EQ(second.error(), "the data folder " + dir.string() + " is in use by another game (process " +
                                  std::to_string(::getpid()) + ")");

    // Moved, the lock is still held; gone, the folder is free again.
    DataFolderLock moved = std::move(*first);
    // Destroys the moved-from object, which must not release the lock that now belongs to the
    // other.
    first.reset();
    EXPECT_TRUE(DataFolderLock::Take(dir.string()).inUse());
    fs::create_directory(dir / "other");
    moved = DataFolderLock::Take((dir / "other").string());  // another folder's: lets this one go
    ASSERT_TRUE(moved.held()) << moved.error();
    const DataFolderLock again = DataFolderLock::Take(dir.string());
    EXPECT_TRUE(again.held()) << again.error();
}

TEST(DataFolderLockTest, AKilledHolderLeavesTheFolderFree) {
    testsupport::TempDir dir("folderlock");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The lock is taken after the fork, so the parent has no share in it. The child reports one
    // letter through the pipe and then sleeps until it is killed.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const DataFolderLock lock = DataFolderLock::Take(dir.string());
        const char held = lock.held() ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    // With the parent's writing end closed, a child that dies before reporting makes the read
    // return 0 and the test fails instead of hanging.
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, 'y');
    const DataFolderLock whileAlive = DataFolderLock::Take(dir.string());
    EXPECT_TRUE(whileAlive.inUse());
    EXPECT_NE(whileAlive.error().find("(process " + std::to_string(child) + ")"), std::string::npos)
        << whileAlive.error();

    ::kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone; without this the next attempt could come before the
    // system has dropped its lock.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const DataFolderLock afterwards = DataFolderLock::Take(dir.string());
    EXPECT_TRUE(afterwards.held()) << afterwards.error();
}

TEST(DataFolderLockTest, AFolderThatCannotBeLockedIsNamed) {
    testsupport::TempDir dir("folderlock");
    // A folder in the lock file's place.
    fs::create_directory(dir / DataFolderLock::kFileName);
    const DataFolderLock lock = DataFolderLock::Take(dir.string());
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.inUse());
    // Searching backwards from position 0 matches only at the start, so this checks the beginning
    // of the message and leaves the system's own reason open.
    EXPECT_EQ(lock.error().rfind("cannot lock the data folder " + dir.string() + ": ", 0), 0u)
        << lock.error();
}

TEST(DataFolderLockTest, AReadOnlyFolderIsPlayedWithTheLockItHas) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    testsupport::TempDir dir("folderlock");
    fs::create_directory(dir / "bare");
    fs::create_directory(dir / "locked");
    std::ofstream(dir / "locked" / DataFolderLock::kFileName).close();
    for (const char* name : {"bare", "locked"}) ::chmod((dir / name).c_str(), 0555);
    // No lock file and none can be made: nothing there can be written, so nothing to guard.
    EXPECT_TRUE(DataFolderLock::Take((dir / "bare").string()).held());
    // A lock file already there still keeps a second game out.
    const DataFolderLock first = DataFolderLock::Take((dir / "locked").string());
    EXPECT_TRUE(first.held()) << first.error();
    EXPECT_TRUE(DataFolderLock::Take((dir / "locked").string()).inUse());
    // Gives back the write permission, without which the lock file could not be deleted from its
    // folder. The checks above are EXPECTs, so a failure among them still reaches this line.
    for (const char* name : {"bare", "locked"}) ::chmod((dir / name).c_str(), 0755);
}

}  // namespace
}  // namespace app
