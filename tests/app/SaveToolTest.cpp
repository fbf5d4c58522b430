// The murkdelve-save tool, run as a program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A JSON array of n numbers falling by three, so that longer ones cross into negatives: ints(20,
// 10) gives 20, 17 and so on down to -7. The replacements in the bad inputs below spell out some
// of these numbers and must follow any change here.
std::string ints(int first, int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(first - 3 * i);
    return s + "]";
}

// True at every third place from the first, so bools(61) begins true, false, false, true.
std::string bools(int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + (i % 3 == 0 ? "true" : "false");
    return s + "]";
}

// A profile as the tool prints it: compact, members in record order.
std::string ProfileJson() {
    std::string locations;
    for (int i = 0; i < 10; ++i) {
        // Location i starts its counts at i * 10, so each list is different and a test can pick
        // out one location by its numbers. The story flag is true for odd i only.
        locations += std::string(i ? "," : "") + "{\"storyPlayed\":" + (i % 2 ? "true" : "false") +
                     ",\"locationUnlocked\":true,\"maxEnemyDefeatedIndex\":" + std::to_string(i) +
                     ",\"enemyDefeated\":" + ints(i * 10, 10) + "}";
    }
    // Level and xp are the largest and smallest 32-bit integers, so the round trip covers both
    // ends of the range. The key locaitonData is spelled this way in the tool's messages too, and
    // has to stay so here.
    return "{\"level\":2147483647,\"xp\":-2147483648,\"weaponLevel\":3,\"shieldLevel\":4,\"actions\":" +
           ints(1, 4) +
           ",\"enemiesSlain\":5,\"enemiesEncountered\":6,\"prologShown\":true,\"locaitonData\":[" +
           locations + "],\"soundMusic\":false,\"soundFX\":true,\"achievements\":" + bools(61) +
           ",\"spellsCast\":" + ints(9, 4) + ",\"numOfRewards\":7}";
}

// Changes the first match only. A missing match is reported, and the text comes back unchanged;
// EXPECT is used because GoogleTest's ASSERT macros can't stand in a function that returns a
// value.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

class SaveToolTest : public ::testing::Test {
  protected:
    struct Run {
        int exitCode;
        std::string out;
        std::string err;
    };

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it. The string's full length is written, zero bytes included.
    void Put(const std::string& name, const std::string& text) const { std::ofstream(PathOf(name)) << text; }

    // A file that can't be opened reads as an empty string.
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs the tool through the shell, which splits args at spaces, and catches its two output
    // streams in separate files. The next run overwrites those files, so their contents are copied
    // into the result. An exit code of -1 means that the command did not end by a normal exit.
    Run Tool(const std::string& args) const {
        std::string cmd = std::string(MURKDELVE_BIN_DIR) + "/murkdelve-save " + args + " >" +
                          PathOf("out.txt") + " 2>" + PathOf("err.txt");
        int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(PathOf("out.txt")),
                Slurp(PathOf("err.txt"))};
    }

    // GoogleTest makes a new fixture object for each test, so no two tests share this member.
    testsupport::TempDir dir_{"savetool"};
};

TEST_F(SaveToolTest, WriteThenDumpGivesTheSameProfile) {
    Put("p.json", ProfileJson());
    Run w = Tool("write " + PathOf("p.json") + " " + PathOf("bc.dat"));
    // Stops here on failure, since the dump needs the file that this run writes.
    ASSERT_EQ(w.exitCode, 0) << w.err;
    EXPECT_EQ(w.err, "");
    Run d = Tool("dump " + PathOf("bc.dat"));
    ASSERT_EQ(d.exitCode, 0) << d.err;
    // Compares the exact text, so key order and spacing count as well as the values.
    EXPECT_EQ(d.out, ProfileJson() + "\n");
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits;
// the phrase must occur somewhere in the error output.
struct BadInput {
    const char* name;
    std::string json;
    const char* phrase;
};

class SaveToolInputTest : public SaveToolTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(SaveToolInputTest, RefusesWithOneLineAndWritesNothing) {
    Put("p.json", GetParam().json);
    Run r = Tool("write " + PathOf("p.json") + " " + PathOf("bc.dat"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(GetParam().phrase), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // Input that is refused must not leave a save file behind, not even a partial one.
    EXPECT_FALSE(fs::exists(PathOf("bc.dat")));
}

// Apart from the first two, each input is the valid profile with a single change, so only that
// change can cause the refusal. ShortActions drops the leading 1 and leaves three entries.
// BadLocationCount alters the list that starts at 20, which is location 2, at its last entry,
// hence locaitonData[2].enemyDefeated[9]. UnknownLocationKey hits location 1, the first one whose
// story flag is true.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SaveToolInputTest,
    ::testing::Values(
        BadInput{"NotJson", "{\"level\":", "not valid JSON"},
        BadInput{"NotAnObject", "[1,2]", "expected an object"},
        BadInput{"MissingKey", Replace(ProfileJson(), ",\"numOfRewards\":7", ""), "numOfRewards: missing"},
        BadInput{"UnknownKey", Replace(ProfileJson(), "{\"level\"", "{\"gold\":1,\"level\""),
                 "gold: unknown key"},
        BadInput{"TextForANumber", Replace(ProfileJson(), "\"weaponLevel\":3", "\"weaponLevel\":\"3\""),
                 "weaponLevel: expected a 32-bit integer"},
        BadInput{"BeyondInt32", Replace(ProfileJson(), "\"weaponLevel\":3", "\"weaponLevel\":2147483648"),
                 "weaponLevel: expected a 32-bit integer"},
        BadInput{"BelowInt32", Replace(ProfileJson(), "\"weaponLevel\":3", "\"weaponLevel\":-2147483649"),
                 "weaponLevel: expected a 32-bit integer"},
        BadInput{"Fraction", Replace(ProfileJson(), "\"weaponLevel\":3", "\"weaponLevel\":3.5"),
                 "weaponLevel: expected a 32-bit integer"},
        BadInput{"NumberForAFlag", Replace(ProfileJson(), "\"soundFX\":true", "\"soundFX\":1"),
                 "soundFX: expected true or false"},
        BadInput{"ShortActions", Replace(ProfileJson(), "\"actions\":[1,", "\"actions\":["),
                 "actions: expected an array of 4 entries"},
        BadInput{"FlagOfTheWrongType",
                 Replace(ProfileJson(), "\"achievements\":[true", "\"achievements\":[null"),
                 "achievements[0]: expected true or false"},
        BadInput{"NineLocations",
                 Replace(ProfileJson(),
                         "\"locaitonData\":[{\"storyPlayed\":false,\"locationUnlocked\":true,"
                         "\"maxEnemyDefeatedIndex\":0,\"enemyDefeated\":[0,-3,-6,-9,-12,"
                         "-15,-18,-21,-24,-27]},",
                         "\"locaitonData\":["),
                 "locaitonData: expected an array of 10 entries"},
        BadInput{"BadLocationCount",
                 Replace(ProfileJson(), "[20,17,14,11,8,5,2,-1,-4,-7]", "[20,17,14,11,8,5,2,-1,-4,\"x\"]"),
                 "locaitonData[2].enemyDefeated[9]: expected a 32-bit integer"},
        BadInput{"UnknownLocationKey",
                 Replace(ProfileJson(), "{\"storyPlayed\":true", "{\"visited\":true,\"storyPlayed\":true"),
                 "locaitonData[1].visited: unknown key"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST_F(SaveToolTest, DumpRefusesMissingAndDamagedFiles) {
    Run missing = Tool("dump " + PathOf("none.dat"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.dat"), std::string::npos) << missing.err;
    EXPECT_EQ(missing.out, "");

    // The length is given because the bytes contain zeros; without it the string would end at the
    // first one. The last of the 18 bytes is at offset 17, the place the message must name.
    Put("bad.dat", std::string("\0\1\0\0\0\xff\xff\xff\xff\1\0\0\0\0\0\0\0\x42", 18));
    Run damaged = Tool("dump " + PathOf("bad.dat"));
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.err.find("offset 17"), std::string::npos) << damaged.err;
    EXPECT_EQ(std::count(damaged.err.begin(), damaged.err.end(), '\n'), 1) << damaged.err;
    EXPECT_EQ(damaged.out, "");
}

TEST_F(SaveToolTest, WriteIntoAMissingFolderFails) {
    Put("p.json", ProfileJson());
    Run r = Tool("write " + PathOf("p.json") + " " + PathOf("no/such/bc.dat"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("no/such"), std::string::npos) << r.err;
}

TEST_F(SaveToolTest, WrongArgumentsPrintTheUsage) {
    // No arguments, too few for either command, an unknown command with the right number of paths,
    // and one path too many. Exit code 2 keeps these apart from the 1 of a failed read or write.
    for (const char* args : {"", "dump", "write one", "copy a b", "dump a b"}) {
        Run r = Tool(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << args;
    }
}

}  // namespace
