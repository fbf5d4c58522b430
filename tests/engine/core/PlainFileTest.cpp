/*
 * Checks that PlainFile::Read returns a regular file's whole contents and turns whatever else it
 * meets into a status with a readable reason. Each test makes its files in a temporary folder,
 * reads them by path with a byte limit and looks at the returned value. A refused read must leave
 * the bytes empty and say the same thing twice: alone in problem, and after the path in error.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/PlainFile.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(PlainFileTest, ReadsAPlainFileWhole) {
    testsupport::TempDir dir("plainfile");
    const std::string path = (dir / "list.json").string();
    // With the ending added this is 200005 bytes, under the limit of 1 << 20 (1048576) but long
    // enough that a read stopping after a small first chunk would come back short.
    std::string text(200000, 'x');
    text += "\nend\n";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Read opens the file.
    std::ofstream(path, std::ios::binary) << text;
    const PlainFile f = PlainFile::Read(path, 1 << 20);
    ASSERT_TRUE(f.ok()) << f.error;
    EXPECT_EQ(f.bytes, text);
    EXPECT_EQ(f.error, "");

    std::ofstream(dir / "empty");
    const PlainFile empty = PlainFile::Read((dir / "empty").string(), 16);
    EXPECT_TRUE(empty.ok()) << empty.error;
    EXPECT_EQ(empty.bytes, "");
}

// Each odd thing in a file's place is refused at once, named with what it is, and nothing is read.
TEST(PlainFileTest, RefusesWhatIsNoPlainFileAndNamesIt) {
    testsupport::TempDir dir("plainfile");
    struct Case {
        const char* what;
        // Puts the odd thing at the path. An ASSERT failing in here leaves only this function, so
        // the loop still goes on to Read.
        std::function<void(const fs::path&)> make;
        std::size_t maxBytes;
        PlainFile::Status status;
        const char* problem;
    };
    const Case cases[] = {
        {"nothing there", [](const fs::path&) {}, 64, PlainFile::Status::Missing, "does not exist"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, 64, PlainFile::Status::NotAFile,
         "is a folder, not a file"},
        // With no writer, a FIFO opened the usual way would wait for ever.
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 64,
         PlainFile::Status::NotAFile, "is a FIFO (named pipe), not a file"},
        {"a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, 64,
         PlainFile::Status::NotAFile, "is a device, not a file"},
        {"a socket",
         [](const fs::path& p) {
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             // Strictly less leaves room for the closing NUL, so the copy below cannot cut the
             // path short.
             ASSERT_LT(p.string().size(), sizeof a.sun_path);
             std::snprintf(a.sun_path, sizeof a.sun_path, "%s", p.c_str());
             // Binding creates the socket's entry in the file system, which stays after the close.
             ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
             ::close(s);
         },
         64, PlainFile::Status::NotAFile, "is a socket, not a file"},
        {"one byte too many",
         [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string(65, 'a'); }, 64,
         PlainFile::Status::TooLarge, "is larger than 64 bytes"},
        // Sparse: the size alone refuses it, before any byte is read.
        {"a huge file", [](const fs::path& p) { std::ofstream(p).close(), fs::resize_file(p, 1ull << 40); },
         std::size_t{64} << 20, PlainFile::Status::TooLarge, "is larger than 64 MB"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new name for each case, f0, f1 and so on, keeps one case's leftovers out of the next.
        const fs::path p = dir / ("f" + std::to_string(n++));
        c.make(p);
        const PlainFile f = PlainFile::Read(p.string(), c.maxBytes);
        EXPECT_EQ(f.status, c.status);
        EXPECT_FALSE(f.ok());
        EXPECT_EQ(f.problem, c.problem);
        EXPECT_EQ(f.error, p.string() + " " + c.problem);
        EXPECT_EQ(f.bytes, "");
    }
}

TEST(PlainFileTest, AFileThatCannotBeOpenedSaysWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    testsupport::TempDir dir("plainfile");
    const fs::path p = dir / "locked.json";
    std::ofstream(p) << "{}";
    fs::permissions(p, fs::perms::none);
    const PlainFile f = PlainFile::Read(p.string(), 64);
    EXPECT_EQ(f.status, PlainFile::Status::Failed);
    EXPECT_EQ(f.problem, "cannot be opened: Permission denied");
}

}  // namespace
}  // namespace engine
