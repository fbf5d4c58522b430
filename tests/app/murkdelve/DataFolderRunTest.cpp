// The game and its data folder: one game per folder, output files that would land on the
// folder's own files, and odd things where the game reads a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/common/DataFolderLock.h"
#include "app/murkdelve/GameExecutable.h"

namespace {

namespace fs = std::filesystem;

class DataFolderRun : public apptest::GameExecutable {
  protected:
    std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }
    std::string Err() { return Read(dir / "err.txt"); }
    static long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }
};

TEST_F(DataFolderRun, ASecondGameOnAFolderInUseStopsAndLeavesItsFilesAlone) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    std::optional<app::DataFolderLock> first(app::DataFolderLock::Take(data.string()));
    ASSERT_TRUE(first->held()) << first->error();
    // The first game's save under way.
    std::ofstream(data / "bc.dat.writing-AbC123") << "half a save";

    EXPECT_EQ(Run("--data-dir " + Q(data) + " --screenshot " + Q(dir / "shot.png") + " --after 0"), 1);
    EXPECT_EQ(Err(), "murkdelve: the data folder " + data.string() + " is in use by another game (process " +
                         std::to_string(::getpid()) + ")\n");
    EXPECT_EQ(Read(data / "bc.dat.writing-AbC123"), "half a save");
    EXPECT_FALSE(fs::exists(dir / "shot.png"));

    // Once the first game is gone the folder is the next one's, and its leftovers with it.
    first.reset();
    EXPECT_EQ(Run("--data-dir " + Q(data) + " --screenshot " + Q(dir / "shot.png") + " --after 0.1"), 0)
        << Err();
    EXPECT_FALSE(fs::exists(data / "bc.dat.writing-AbC123"));
}

TEST_F(DataFolderRun, AnOutputFileThatIsOneOfTheFolderFilesIsRefused) {
    const fs::path data = dir / "data";
    fs::create_directories(data / "sub");
    const std::string profile = "a profile of someone's";
    std::ofstream(data / "bc.dat") << profile;
    std::ofstream(data / "options.json") << "{}";
    fs::create_symlink(data / "options.json", dir / "link.json");
    fs::create_hard_link(data / "bc.dat", dir / "second-name");
    const struct {
        std::string output;  // as given
        const char* kept;    // the folder's file it names
    } cases[] = {
        {"--screenshot " + Q(data / "bc.dat"), "bc.dat"},
        {"--record " + Q(data / "bc.dat") + " --screenshot " + Q(dir / "s.png"), "bc.dat"},
        {"--record " + Q(dir / "link.json"), "options.json"},
        {"--record " + Q(data / "sub" / ".." / "achievements.json"), "achievements.json"},
        {"--screenshot " + Q(dir / "second-name"), "bc.dat"},
        {"--screenshot " + Q(data / app::DataFolderLock::kFileName), app::DataFolderLock::kFileName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const std::string args = "--data-dir " + Q(data) + " " + c.output +
                                 (c.output.find("--screenshot") == std::string::npos ? "" : " --after 0");
        EXPECT_EQ(Run(args), 2);
        const std::string err = Err();
        EXPECT_EQ(Lines(err), 1) << err;
        EXPECT_NE(err.find(std::string(" is the data folder's ") + c.kept), std::string::npos) << err;
        EXPECT_EQ(Read(data / "bc.dat"), profile);
        EXPECT_EQ(Read(data / "options.json"), "{}");
        EXPECT_FALSE(fs::exists(data / "achievements.json"));
    }
}

TEST_F(DataFolderRun, AnInputThatIsNoPlainFileOrTooLargeIsOneLineNamingIt) {
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Sparse: 64 MB and one byte, next to nothing on the disk.
    std::ofstream(dir / "huge").close();
    fs::resize_file(dir / "huge", (std::size_t{64} << 20) + 1);
    const struct {
        const char* option;
        const char* file;
        const char* problem;
    } cases[] = {
        {"--input", "folder", "it is a folder, not a file"},
        {"--replay", "folder", "it is a folder, not a file"},
        {"--input", "fifo", "it is a FIFO (named pipe), not a file"},
        {"--replay", "fifo", "it is a FIFO (named pipe), not a file"},
        {"--input", "huge", "it is larger than 64 MB"},
        {"--replay", "huge", "it is larger than 64 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.file);
        EXPECT_EQ(Run("--data-dir " + Q(dir / "data") + " " + c.option + " " + Q(dir / c.file) +
                      " --screenshot " + Q(dir / "s.png") + " --after 0"),
                  2);
        const std::string what = std::string(c.option) == "--input" ? "input script" : "replay";
        EXPECT_EQ(Err(), "murkdelve: cannot read the " + what + " " + (dir / c.file).string() + ": " +
                             c.problem + "\n");
    }
}

// Where the profile, the options or the achievements list should be, a FIFO is passed over
// without waiting for a writer that never comes, and a folder stops nothing.
TEST_F(DataFolderRun, AFifoOrAFolderInAFilesPlaceNeverStallsTheStart) {
    int n = 0;
    for (const char* name : {"bc.dat", "options.json", "achievements.json"}) {
        for (const bool fifo : {true, false}) {
            SCOPED_TRACE(std::string(name) + (fifo ? " as a FIFO" : " as a folder"));
            const fs::path data = dir / ("data" + std::to_string(n++));
            fs::create_directories(data);
            if (fifo)
                ASSERT_EQ(::mkfifo((data / name).c_str(), 0600), 0);
            else
                fs::create_directories(data / name);
            EXPECT_EQ(Run("--data-dir " + Q(data) + " --record " + Q(dir / "r.replay") +
                          " --scene Game --screenshot " + Q(dir / "s.png") + " --after 4"),
                      0)
                << Err();
            // The options are read once a battle asks for them; the others at the start.
            if (std::string(name) != "options.json") {
                EXPECT_NE(Err().find(data.string() + "/" + name + " is a"), std::string::npos) << Err();
            }
            EXPECT_EQ(fifo ? fs::is_fifo(data / name) : fs::is_directory(data / name), true);
        }
    }
}

}  // namespace
