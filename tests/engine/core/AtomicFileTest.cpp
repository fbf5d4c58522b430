/*
 * Checks that a file is replaced as a whole through a temporary file beside it, and that temporary
 * files left by an interrupted write can be recognised and removed. Write reports by its return
 * value: an empty string for success, otherwise an error text naming the target. The tests compare
 * file contents and the complete folder listing, so a stray file shows up as well as a missing
 * one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so the tests don't see each other's files.
class AtomicFileTest : public ::testing::Test {
  protected:
    std::string Contents(const fs::path& p) const {
        // Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an
        // empty string, not an error.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Lists files, folders and links alike, without going into subfolders. The order is
    // unspecified, so callers expecting several names must sort them.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.path()))
            names.push_back(e.path().filename().string());
        return names;
    }

    testsupport::TempDir dir_{"atomicfile"};
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    const std::string path = (dir_ / "list.json").string();
    ASSERT_EQ(AtomicFile::Write(path, std::string_view("a much longer first text\n")), "");
    // The second text is shorter on purpose: writing over the old one in place would leave its
    // tail behind.
    ASSERT_EQ(AtomicFile::Write(path, std::string_view("short\n")), "");
    EXPECT_EQ(Contents(path), "short\n");
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    ASSERT_EQ(AtomicFile::Write(path, bytes), "");
    // The explicit length is needed because the first byte is zero, where a plain C string would
    // end.
    EXPECT_EQ(Contents(path), std::string("\0\1\2\xff", 4));
    EXPECT_EQ(Files(), std::vector<std::string>{"list.json"});
}

TEST_F(AtomicFileTest, AFailureNamesTheFileAndLeavesTheFolderAsItWas) {
    struct Case {
        const char* name;
        fs::path target;
    };
    fs::create_directory(dir_ / "folder");
    // The first target has no folder to hold a temporary file. The second fails because a file
    // can't be renamed over a folder, so a temporary file already made must be taken away again.
    for (const Case& c : {Case{"missing folder", dir_ / "gone" / "list.json"},
                          Case{"a folder in the way", dir_ / "folder"}}) {
        SCOPED_TRACE(c.name);
        const std::string error = AtomicFile::Write(c.target.string(), std::string_view("text"));
        EXPECT_NE(error.find(c.target.string()), std::string::npos) << error;
        EXPECT_EQ(Files(), std::vector<std::string>{"folder"});
        EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
    }
}

TEST(AtomicFileNames, OnlyTheNamesAWriteGivesItsTemporaryFileAreLeftovers) {
    struct Case {
        const char* name;
        bool leftover;
    };
    // A match needs the full file name, then ".writing-", then exactly six letters or digits. Five
    // or seven characters, a dash among them, or another name in front all fail.
    for (const Case& c :
         {Case{"bc.dat.writing-Ab12Cd", true}, Case{"bc.dat.writing-000000", true}, Case{"bc.dat", false},
          Case{"bc.dat.damaged", false}, Case{"bc.dat.damaged.1", false}, Case{"bc.dat.writing-Ab12C", false},
          Case{"bc.dat.writing-Ab12Cde", false}, Case{"bc.dat.writing-Ab-2Cd", false},
          Case{"bc.dat.Ab12Cd", false}, Case{"xbc.dat.writing-Ab12Cd", false},
          Case{"achievements.json.writing-Ab12Cd", false}}) {
        EXPECT_EQ(AtomicFile::IsTemporaryName(c.name, "bc.dat"), c.leftover) << c.name;
    }
}

// A write killed between creating its temporary file and renaming it leaves the temporary file:
// made here as the write makes it.
TEST_F(AtomicFileTest, RemoveLeftoversTakesTheTemporaryFilesOfThatFileAndNothingElse) {
    const std::string path = (dir_ / "bc.dat").string();
    ASSERT_EQ(AtomicFile::Write(path, std::string_view("profile")), "");
    std::string temp = AtomicFile::TemporaryTemplate(path);
    // mkstemp fills in the template in place, so afterwards temp holds the name of the file it
    // created.
    const int fd = ::mkstemp(temp.data());
    ASSERT_GE(fd, 0);
    ::close(fd);
    const std::string leftover = fs::path(temp).filename().string();
    const std::string otherFiles = (dir_ / "list.json").string();
    std::string otherTemp = AtomicFile::TemporaryTemplate(otherFiles);
    ::close(::mkstemp(otherTemp.data()));
    for (const char* keep : {"bc.dat.damaged", "bc.dat.backup", "notes.txt"})
        std::ofstream(dir_ / keep) << keep;
    // "Folder" and "Linked" have six letters, so both names pass the name test; these entries must
    // be spared for being a folder and a link, not regular files.
    fs::create_directory(dir_ / "bc.dat.writing-Folder");
    fs::create_symlink(dir_ / "notes.txt", dir_ / "bc.dat.writing-Linked");

    EXPECT_EQ(AtomicFile::RemoveLeftovers(path), std::vector<std::string>{leftover});
    std::vector<std::string> left = Files();
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected{"bc.dat",
                                      "bc.dat.backup",
                                      "bc.dat.damaged",
                                      "bc.dat.writing-Folder",
                                      "bc.dat.writing-Linked",
                                      fs::path(otherTemp).filename().string(),
                                      "notes.txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_EQ(Contents(path), "profile");
    // The link points here, so this shows that its target was left alone too.
    EXPECT_EQ(Contents(dir_ / "notes.txt"), "notes.txt");
    // A folder that doesn't exist gives an empty list.
    EXPECT_TRUE(AtomicFile::RemoveLeftovers((dir_ / "missing" / "bc.dat").string()).empty());
}

}  // namespace
}  // namespace engine
