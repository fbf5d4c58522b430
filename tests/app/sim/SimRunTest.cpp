// The simulator run as a program: a short campaign of two seeds, a game that stands still, a bad
// option.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/DataFolderLock.h"
#include "support/TempDir.h"

namespace {

// What a finished program left behind. The two streams are copied into strings, so a later run
// that overwrites the output files does not change them.
struct Ran {
    int exitCode;
    std::string out;
    std::string err;
};

// Reads in binary, so the bytes come back unchanged. A file that cannot be opened gives an empty
// string, and the checks on its contents then fail.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A newline at the end adds no empty last line: "a\n" is one line, and empty text is none. The
// checks for a one-line error message rest on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) out.push_back(line);
    return out;
}

class SimRunTest : public ::testing::Test {
  protected:
    // googletest builds a new fixture object for each test, so the tests do not share this folder.
    testsupport::TempDir dir{"sim"};

    // Runs the program through the shell and waits for it to end, with its output sent to two
    // files that are then read back. The program and output paths are quoted here, but args goes
    // in as it stands, so callers put their own quotes round paths in it.
    Ran Program(const std::string& program, const std::string& args) const {
        const std::string cmd = "'" MURKDELVE_BIN_DIR "/" + program + "' " + args + " >'" +
                                (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        // system gives a wait status, not an exit code. A program ended by a signal becomes -1,
        // which no real exit code from 0 to 255 can equal.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir / "out.txt"), Slurp(dir / "err.txt")};
    }
    Ran Sim(const std::string& args) const { return Program("murkdelve-sim", args); }

    // The CSV's rows by seed, without the header.
    std::map<std::string, std::vector<std::string>> RowsBySeed(const std::string& csv) const {
        // The key is the text before the first comma, which is the seed column. Rows of one seed
        // keep their order in the file, so two runs can be compared row by row.
        std::map<std::string, std::vector<std::string>> rows;
        const std::vector<std::string> lines = Lines(csv);
        for (std::size_t i = 1; i < lines.size(); ++i)
            rows[lines[i].substr(0, lines[i].find(','))].push_back(lines[i]);
        return rows;
    }
};

TEST_F(SimRunTest, TwoSeedsPlayAFewMinutesEachAndLeaveReadableProfilesRowsAndAPicture) {
    const std::string data = (dir / "data").string();
    // Without a --seeds option, two jobs play two seeds counted up from the first: 5 and 6.
    const Ran run = Sim("--seed 5 --jobs 2 --hours 0.04 --data-dir '" + data + "' --csv '" +
                        (dir / "s.csv").string() + "' --plot '" + (dir / "s.svg").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Both seeds ran out of time, not into trouble.
    EXPECT_NE(run.err.find("seed 5: hours after 0.04 game h"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("seed 6: hours after 0.04 game h"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("1 Ravenless Town"), std::string::npos) << run.out;
    // The total adds up the seeds: twice 0.04 h, which is 2.4 minutes of game time for each.
    EXPECT_NE(run.out.find("2 seeds: 0.08 game h"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("First Blood"), std::string::npos) << "a first win in a few minutes\n" << run.out;

    const std::string csv = Slurp(dir / "s.csv");
    ASSERT_EQ(Lines(csv).at(0),
              "seed,location,creature,won,chains,longest_chain,damage_taken,score,level,xp,weapon,shield,"
              "spells_used,game_time");
    const auto rows = RowsBySeed(csv);
    ASSERT_EQ(rows.size(), 2u);
    for (const char* seed : {"5", "6"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        ASSERT_FALSE(rows.at(seed).empty());
        // The header has 14 columns, so a row has 13 commas.
        for (const std::string& row : rows.at(seed))
            EXPECT_EQ(std::count(row.begin(), row.end(), ','), 13) << row;
        // The profile the seed left reads back, and counts the battles the CSV lists.
        const std::string save = data + "/seed-" + seed + "/bc.dat";
        // The save is read back by a separate program, so it has to hold up outside the process
        // that wrote it.
        const Ran dump = Program("murkdelve-save", "dump '" + save + "'");
        ASSERT_EQ(dump.exitCode, 0) << dump.err;
        const nlohmann::json profile = nlohmann::json::parse(dump.out);
        // A CSV row stands for one battle, so the number of rows must equal the profile's own
        // count.
        EXPECT_EQ(profile.at("enemiesEncountered").get<std::size_t>(), rows.at(seed).size());
        EXPECT_TRUE(profile.at("prologShown").get<bool>()) << "the bot came through the prologue to the map";
    }

    const std::string svg = Slurp(dir / "s.svg");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the file begins with the XML declaration.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    for (const char* part :
         {"<svg", "Level", "Weapon level", "Shield level", "seed 5", "seed 6", "Ravenless Town", "</svg>"})
        EXPECT_NE(svg.find(part), std::string::npos) << part;

    // The same seed plays the same game, alone or beside another.
    ASSERT_EQ(Sim("--seed 6 --jobs 1 --hours 0.04 --csv '" + (dir / "again.csv").string() + "'").exitCode, 0);
    // Whole rows are compared, score and game time included, so neither the number of jobs nor the
    // seed played alongside may affect a game.
    EXPECT_EQ(RowsBySeed(Slurp(dir / "again.csv")).at("6"), rows.at("6"));
}

TEST_F(SimRunTest, AGameThatStandsStillIsStoppedAfterAMinuteWithWhereItStood) {
    // The idle policy never gets past the menu. A minute is 1/60 = 0.017 h, which the summary
    // rounds to 0.02, far short of the hour allowed.
    const Ran run = Sim("--policy idle --jobs 1 --hours 1");
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> stuck = [&] {
        std::vector<std::string> out;
        for (const std::string& line : Lines(run.err))
            if (line.rfind("murkdelve-sim: stuck: ", 0) == 0) out.push_back(line);
        return out;
    }();
    ASSERT_EQ(stuck.size(), 1u) << run.err;
    for (const char* part :
         {"seed 1 has stood still", "scene Menu", "shown: MainMenu", "level 1", "battles 0"})
        EXPECT_NE(stuck[0].find(part), std::string::npos) << part << " in " << stuck[0];
    // Stopped a minute after the menu came up, not at the end of the hour.
    EXPECT_NE(run.err.find("seed 1: stuck after 0.02 game h"), std::string::npos) << run.err;
}

TEST_F(SimRunTest, ASeedFolderInUseStopsTheRunBeforeItPlays) {
    std::filesystem::create_directories(dir / "shared" / "seed-2");
    const std::string seedFolder = (dir / "shared" / "seed-2").string();
    // The test process itself holds the lock until the test ends, which is why the message
    // expected below carries this process's own number. Seed 1's folder stays free, so the run has
    // to find the clash on seed 2 before it plays seed 1.
    const app::DataFolderLock other = app::DataFolderLock::Take(seedFolder);
    ASSERT_TRUE(other.held()) << other.error();
    // Stands for a save still being written by the holder of the folder. The run must leave it
    // alone, since it did not get the lock. The unnamed stream closes at the end of the statement,
    // so the text is on disk before the program starts.
    std::ofstream(dir / "shared" / "seed-2" / "bc.dat.writing-AbC123") << "half a save";

    const Ran run = Sim("--jobs 2 --seeds 2 --visits 1 --data-dir '" + (dir / "shared").string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.err, "murkdelve-sim: the data folder " + seedFolder +
                           " is in use by another game (process " + std::to_string(::getpid()) + ")\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "shared" / "seed-1" / "bc.dat")) << "no seed played";
    EXPECT_EQ(Slurp(dir / "shared" / "seed-2" / "bc.dat.writing-AbC123"), "half a save");
}

TEST_F(SimRunTest, ABadOptionIsOneLineAndCodeTwo) {
    const Ran run = Sim("--jobs none");
    // A bad option gives 2, apart from the 1 that a stuck game or a locked folder gives.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("--jobs"), std::string::npos);
}

}  // namespace
