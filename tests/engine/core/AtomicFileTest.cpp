/*
 * Checks the replacing of whole files on disk through a temporary file that is renamed over the
 * target. The tests write into a fresh folder, then compare both the bytes of the target and the
 * names left in the folder, since a stray temporary file is as much a failure as wrong contents.
 * The same naming rule links writing and cleaning up: leftovers are recognised by the name a write
 * would have given them. Links are followed first, so temporary files, leftovers and file modes
 * belong to the target and not to the link. Damaged files are moved aside under numbered names.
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

class AtomicFileTest : public ::testing::Test {
  protected:
    // Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
    // text, just like an empty file.
    std::string Contents(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Lists the top level of the folder, in no particular order: a test that expects several names
    // has to sort them first.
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
    // Shorter than the first text, so the end of the old one would show if the file were written
    // over without being cut.
    ASSERT_EQ(AtomicFile::Write(path, std::string_view("short\n")), "");
    EXPECT_EQ(Contents(path), "short\n");
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    ASSERT_EQ(AtomicFile::Write(path, bytes), "");
    // The length is spelled out because the first byte is zero: without it the literal would end
    // there and the expected text would be empty.
    EXPECT_EQ(Contents(path), std::string("\0\1\2\xff", 4));
    EXPECT_EQ(Files(), std::vector<std::string>{"list.json"});
}

TEST_F(AtomicFileTest, AFailureNamesTheFileAndLeavesTheFolderAsItWas) {
    struct Case {
        const char* name;
        fs::path target;
    };
    fs::create_directory(dir_ / "folder");
    // The first target has no parent folder, and the second is itself a folder that a file cannot
    // replace. The check on the names shows that neither attempt creates "gone" or leaves a
    // temporary file.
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
    // A leftover is the file's own name, ".writing-" and exactly six letters or digits. Ab12C has
    // five, Ab12Cde has seven and Ab-2Cd holds a dash, so all three are refused. The name has to
    // match from its first character, which rules out xbc.dat.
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
    // mkstemp fills in the end of the template in place, so temp must be a writable string and
    // holds the real file name after the call.
    std::string temp = AtomicFile::TemporaryTemplate(path);
    const int fd = ::mkstemp(temp.data());
    ASSERT_GE(fd, 0);
    ::close(fd);
    const std::string leftover = fs::path(temp).filename().string();
    const std::string otherFiles = (dir_ / "list.json").string();
    // A leftover of another file in the same folder, which must survive: another write may own it.
    std::string otherTemp = AtomicFile::TemporaryTemplate(otherFiles);
    ::close(::mkstemp(otherTemp.data()));
    for (const char* keep : {"bc.dat.damaged", "bc.dat.backup", "notes.txt"})
        std::ofstream(dir_ / keep) << keep;
    // "Folder" and "Linked" have six letters each, so both names pass the leftover rule. What
    // keeps these two is that they are not regular files.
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
    // The link pointed at this file, so its text shows that the clean-up did not reach through the
    // link.
    EXPECT_EQ(Contents(dir_ / "notes.txt"), "notes.txt");
    // A folder that does not exist gives an empty list and no exception.
    EXPECT_TRUE(AtomicFile::RemoveLeftovers((dir_ / "missing" / "bc.dat").string()).empty());
}

// A file reached through links: how the link is written, where it points, and where the write
// must land.
struct LinkCase {
    const char* name;
    const char* link;    // the path written, inside the folder
    // A relative value is resolved from the link's own folder, hence "../real/profile" for a link
    // in data. It is empty for the absolute case, whose path is known only once the temporary
    // folder exists.
    const char* points;  // what the link holds
    const char* target;  // the file that must get the bytes
};

TEST_F(AtomicFileTest, AWriteThroughALinkReplacesItsTargetBesideItAndTheLinkStays) {
    fs::create_directories(dir_ / "real" / "deep");
    fs::create_directories(dir_ / "data");
    for (const LinkCase& c :
         {LinkCase{"relative", "data/bc.dat", "../real/profile", "real/profile"},
          LinkCase{"absolute", "data/abs.dat", "", "real/abs"},
          LinkCase{"a chain of two", "data/chain.dat", "hop", "real/deep/end"},
          LinkCase{"a target that is not there yet", "data/new.dat", "../real/fresh", "real/fresh"}}) {
        SCOPED_TRACE(c.name);
        const fs::path link = dir_ / c.link;
        const fs::path target = dir_ / c.target;
        if (std::string(c.name) == "absolute") {
            fs::create_symlink(target, link);
        } else if (std::string(c.name) == "a chain of two") {
            // chain.dat leads to hop, and hop to real/deep/end. A write that followed just one
            // link would replace hop and leave "old" in the real target.
            fs::create_symlink("../real/deep/end", dir_ / "data" / "hop");
            fs::create_symlink(c.points, link);
        } else {
            fs::create_symlink(c.points, link);
        }
        // In the excepted case the link dangles, and the write has to create the file it names.
        if (std::string(c.name) != "a target that is not there yet") std::ofstream(target) << "old";
        ASSERT_EQ(AtomicFile::Write(link.string(), std::string_view("new")), "");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(Contents(target), "new");
        // Both sides are normalised because a resolved path may still contain a step such as
        // "data/../real".
        EXPECT_EQ(fs::path(AtomicFile::WriteTarget(link.string())).lexically_normal(),
                  target.lexically_normal());
    }
    // Nothing but the links in the folder of the links: the temporary files went beside the
    // targets and were renamed away.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "data")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"abs.dat", "bc.dat", "chain.dat", "hop", "new.dat"}));
}

TEST_F(AtomicFileTest, LeftoversOfAWriteThroughALinkAreClearedBesideItsTarget) {
    fs::create_directories(dir_ / "real");
    fs::create_directories(dir_ / "data");
    fs::create_symlink("../real/profile", dir_ / "data" / "bc.dat");
    std::ofstream(dir_ / "real" / "profile") << "old";
    // Named after the target, profile, and not after the link, bc.dat: a search beside the link or
    // under its name would find nothing.
    std::ofstream(dir_ / "real" / "profile.writing-Ab12Cd") << "half";
    EXPECT_EQ(AtomicFile::RemoveLeftovers((dir_ / "data" / "bc.dat").string()),
              std::vector<std::string>{"profile.writing-Ab12Cd"});
    EXPECT_FALSE(fs::exists(dir_ / "real" / "profile.writing-Ab12Cd"));
    EXPECT_EQ(Contents(dir_ / "real" / "profile"), "old");
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsModeAndANewOneIsReadableByAll) {
    const fs::path path = dir_ / "bc.dat";
    ASSERT_EQ(AtomicFile::Write(path.string(), std::string_view("first")), "");
    // mkstemp makes a file that its owner alone can read (0600), so the wider mode of a new file
    // has to be set on purpose.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, static_cast<fs::perms>(0644));
    // 0660 tells a kept mode from one passed through a umask: with the common 022 it would come
    // out as 0640.
    for (unsigned mode : {0600u, 0640u, 0604u, 0660u}) {
        // The trace prints the mode in decimal, so 0640 appears as 416.
        SCOPED_TRACE(mode);
        fs::permissions(path, static_cast<fs::perms>(mode));
        ASSERT_EQ(AtomicFile::Write(path.string(), std::string_view("again")), "");
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, static_cast<fs::perms>(mode));
    }
    // Through a link, the target's mode is the one kept.
    fs::create_symlink("bc.dat", dir_ / "link.dat");
    fs::permissions(path, static_cast<fs::perms>(0600));
    ASSERT_EQ(AtomicFile::Write((dir_ / "link.dat").string(), std::string_view("linked")), "");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, static_cast<fs::perms>(0600));
}

TEST_F(AtomicFileTest, AFileKeptAsideTakesTheFirstFreeDamagedName) {
    const fs::path path = dir_ / "options.json";
    for (const char* expected :
         {"options.json.damaged", "options.json.damaged.1", "options.json.damaged.2"}) {
        // The text is the name the file should be moved to, so the contents prove which file
        // landed where. Earlier rounds leave their files behind, which pushes the next one to a
        // higher number.
        std::ofstream(path) << expected;
        std::string error;
        EXPECT_EQ(fs::path(AtomicFile::KeepAside(path.string(), error)).filename(), expected);
        EXPECT_EQ(error, "");
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(Contents(dir_ / expected), expected);
    }
    std::string error;
    // With nothing to move, the returned path is empty and the reason is in error.
    EXPECT_EQ(AtomicFile::KeepAside((dir_ / "missing").string(), error), "");
    EXPECT_NE(error, "");
}

}  // namespace
}  // namespace engine
