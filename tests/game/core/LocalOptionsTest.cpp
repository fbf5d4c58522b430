/*
 * Checks the options file from reading to late write failures. LocalOptions::Get() reads
 * options.json of the current data folder when needed and keeps the values; setters change them
 * and write the file, and Reset() makes the next Get() read again. The tests use Reset() as a
 * restart, compare the file with what the getters say, and look in FileNotices and the log for
 * what the player is told. Some run with the background writer, where the outcome of a write is
 * known only after FileWriter::Finish().
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/FileWriter.h"
#include "engine/runtime/Application.h"
#include "game/core/FileNotices.h"
#include "game/core/LocalOptions.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class LocalOptionsTest : public ::testing::Test {
  protected:
    // Both classes keep static state, which has to be dropped after the harness has set up its
    // data folder and before the test reads anything.
    void SetUp() override {
        LocalOptions::Reset();
        FileNotices::Reset();
    }
    void TearDown() override { LocalOptions::Reset(); }

    std::string File() const { return harness.dataPath() + "/options.json"; }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next line runs.
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    // Parses without exceptions: a missing or broken file gives a discarded value, which then
    // fails the comparison instead of ending the test.
    nlohmann::json Saved() const {
        std::ifstream in(File(), std::ios::binary);
        return nlohmann::json::parse(in, nullptr, false);
    }

    testsupport::Harness harness;
};

TEST_F(LocalOptionsTest, SymbolsAreOnUntilThePlayerTurnsThemOffAndReadingWritesNothing) {
    EXPECT_TRUE(LocalOptions::Get().tileSymbols());
    // Asking for an option must not create the file; only a change does.
    EXPECT_FALSE(fs::exists(File()));

    ASSERT_TRUE(LocalOptions::Get().SetTileSymbols(false));
    EXPECT_EQ(Saved(), (nlohmann::json{{"tileSymbols", false}}));
    // Without this the next call would answer from memory and prove nothing about the file.
    LocalOptions::Reset();
    EXPECT_FALSE(LocalOptions::Get().tileSymbols());
}

TEST_F(LocalOptionsTest, NamesItDoesNotKnowSurviveASave) {
    Write(R"({"tileSymbols": false, "fromANewerGame": {"n": 3}})");
    EXPECT_FALSE(LocalOptions::Get().tileSymbols());
    // Setting one flag rewrites the whole file, so the unknown entry and the symbols setting have
    // to be carried over from what was read.
    ASSERT_TRUE(LocalOptions::Get().SetFlag("firstBattleHintsSeen", true));
    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["fromANewerGame"], (nlohmann::json{{"n", 3}}));
    EXPECT_EQ(saved["firstBattleHintsSeen"], true);
    EXPECT_EQ(saved["tileSymbols"], false);
}

struct BadFile {
    const char* text;
    // True when the file as a whole is unusable. Values of the wrong type in a sound object fall
    // back one by one without a line in the log.
    bool warns;
};
// Takes the fixture from LocalOptionsTest and adds only the parameter; TestWithParam would bring
// in a second Test base.
class LocalOptionsBadFileTest : public LocalOptionsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(LocalOptionsBadFileTest, FallsBackToTheDefaults) {
    Write(GetParam().text);
    EXPECT_TRUE(LocalOptions::Get().tileSymbols());
    // Asked with both defaults, to show that the answer is the caller's default. In the last case
    // "other" holds the number 1, which is not taken as true.
    EXPECT_TRUE(LocalOptions::Get().Flag("other", true));
    EXPECT_FALSE(LocalOptions::Get().Flag("other", false));
    bool warned = false;
    for (const std::string& line : harness.logLines()) warned |= line.find(File()) != std::string::npos;
    EXPECT_EQ(warned, GetParam().warns);
    // The next change writes a sound file.
    ASSERT_TRUE(LocalOptions::Get().SetTileSymbols(false));
    EXPECT_EQ(Saved()["tileSymbols"], false);
}

INSTANTIATE_TEST_SUITE_P(Files, LocalOptionsBadFileTest,
                         ::testing::Values(BadFile{"{\"tileSymbols\": fal", true}, BadFile{"[true]", true},
                                           BadFile{"", true},
                                           BadFile{R"({"tileSymbols": "no", "other": 1})", false}));

// Opening a FIFO for reading normally blocks until someone writes to it, so the kind of file has
// to be checked first. Without that check this test would hang rather than fail.
TEST_F(LocalOptionsTest, AFifoOrAFolderInTheFilesPlaceIsNamedAndNeverWaitedOn) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
        LocalOptions::Reset();
        // Clears the FIFO of the first round so that the folder can be made under the same name.
        fs::remove_all(File());
        if (fifo)
            ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
        else
            fs::create_directory(File());
        // The log is not cleared between the rounds; only lines added from here on count for this
        // one.
        const std::size_t before = harness.logLines().size();
        EXPECT_TRUE(LocalOptions::Get().tileSymbols());
        bool named = false;
        for (std::size_t i = before; i < harness.logLines().size(); ++i)
            named |= harness.logLines()[i].find(File() + (fifo ? " is a FIFO" : " is a folder")) !=
                     std::string::npos;
        EXPECT_TRUE(named);
        // Never written over what is there, and a choice that was not kept does not show as made.
        EXPECT_FALSE(LocalOptions::Get().SetTileSymbols(false));
        EXPECT_TRUE(LocalOptions::Get().tileSymbols());
        EXPECT_TRUE(fifo ? fs::is_fifo(File()) : fs::is_directory(File()));
    }
}

// No Reset() between the folders: the change of path alone has to make Get() read the other file,
// and then the first one again on the way back.
TEST_F(LocalOptionsTest, EachDataFolderHasItsOwnOptions) {
    const std::string home = harness.dataPath();
    ASSERT_TRUE(LocalOptions::Get().SetTileSymbols(false));
    const testsupport::TempDir other("options");
    engine::Application::SetPersistentDataPath(other.string());
    EXPECT_TRUE(LocalOptions::Get().tileSymbols()) << "a fresh folder starts at the defaults";
    EXPECT_EQ(LocalOptions::Get().path(), other.string() + "/options.json");
    engine::Application::SetPersistentDataPath(home);
    EXPECT_FALSE(LocalOptions::Get().tileSymbols());
}

TEST_F(LocalOptionsTest, AFailedWriteKeepsTheSettingAsTheFileHoldsItAndTellsThePlayer) {
    const std::string home = harness.dataPath();
    ASSERT_TRUE(LocalOptions::Get().SetTileSymbols(false));
    // A folder that is gone fails the same way wherever the tests run.
    const std::string gone = home + "/missing/folder";
    // The parent folders do not exist, so reading finds no file and gives the defaults, and
    // writing fails.
    engine::Application::SetPersistentDataPath(gone);
    EXPECT_FALSE(LocalOptions::Get().SetTileSymbols(false));
    EXPECT_TRUE(LocalOptions::Get().tileSymbols()) << "the setting shows what the file holds";
    // A note of the game's own (a hint was read) holds for the run, so it is not shown again.
    EXPECT_FALSE(LocalOptions::Get().SetFlag("hintShown.drag", true));
    EXPECT_TRUE(LocalOptions::Get().Flag("hintShown.drag", false));
    const std::string problem = FileNotices::SaveProblem();
    // A search from position 0 that has to return 0: the text must begin with these words.
    EXPECT_EQ(problem.rfind("Your progress could not be saved: ", 0), 0u) << problem;
    EXPECT_NE(problem.find(gone + "/options.json"), std::string::npos) << problem;
    bool told = false;
    for (const std::string& line : harness.logLines()) told |= line == problem;
    EXPECT_TRUE(told) << "the line the player sees is in the log";

    // Once the folder is there the next change is written, with the note kept before.
    fs::create_directories(gone);
    EXPECT_TRUE(LocalOptions::Get().SetTileSymbols(false));
    EXPECT_EQ(FileNotices::SaveProblem(), "");
    std::ifstream in(gone + "/options.json");
    const nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
    // The hint flag was set while writing failed, yet it is in the file now: a later save writes
    // all that is held in memory, not just the latest change.
    EXPECT_EQ(saved, (nlohmann::json{{"tileSymbols", false}, {"hintShown.drag", true}}));
    engine::Application::SetPersistentDataPath(home);
}

// With the writer thread a setting shows at once, and a write that fails when the disk answers
// puts it back to what the file holds; the game's own notes stay for the run.
TEST_F(LocalOptionsTest, ALateFailedWritePutsTheSettingBackToTheFile) {
    // Writes go to the background for as long as this object lives, which is until the end of the
    // test body.
    const engine::FileWriter::Running writer;
    const std::string home = harness.dataPath();
    ASSERT_TRUE(LocalOptions::Get().SetTileSymbols(false));
    // Waits for the write, because Saved() reads the file directly and might otherwise come too
    // early.
    engine::FileWriter::Finish();
    ASSERT_EQ(Saved(), (nlohmann::json{{"tileSymbols", false}}));

    const std::string gone = home + "/missing/folder";
    engine::Application::SetPersistentDataPath(gone);
    LocalOptions::Reset();
    // True means only that the write was accepted. The failure shows after Finish(), which is why
    // the same call returned false in the test above and does not here.
    ASSERT_TRUE(LocalOptions::Get().SetTileSymbols(false)) << "not known to have failed yet";
    engine::FileWriter::Finish();
    EXPECT_TRUE(LocalOptions::Get().tileSymbols()) << "as the (missing) file holds it: the default";
    EXPECT_TRUE(LocalOptions::Get().SetFlag("hintShown.drag", true));
    // Several changes are under way together, so a failed answer to an older one must not disturb
    // the newest value. Only the last outcome decides what the setting shows.
    EXPECT_TRUE(LocalOptions::Get().SetTileSymbols(false));
    EXPECT_TRUE(LocalOptions::Get().SetTileSymbols(true));
    EXPECT_TRUE(LocalOptions::Get().SetTileSymbols(false));
    engine::FileWriter::Finish();
    EXPECT_TRUE(LocalOptions::Get().tileSymbols()) << "the newest write failed: back to the file";
    EXPECT_TRUE(LocalOptions::Get().Flag("hintShown.drag", false)) << "a note of the game's own holds";
    const std::string problem = FileNotices::SaveProblem();
    EXPECT_NE(problem.find(gone + "/options.json"), std::string::npos) << problem;

    fs::create_directories(gone);
    EXPECT_TRUE(LocalOptions::Get().SetTileSymbols(false));
    engine::FileWriter::Finish();
    EXPECT_FALSE(LocalOptions::Get().tileSymbols());
    EXPECT_EQ(FileNotices::SaveProblem(), "");
    std::ifstream in(gone + "/options.json");
    EXPECT_EQ(nlohmann::json::parse(in, nullptr, false),
              (nlohmann::json{{"tileSymbols", false}, {"hintShown.drag", true}}));
    engine::Application::SetPersistentDataPath(home);
}

// Three kinds of damage: cut short, valid JSON that is not an object, and empty. Each is moved
// aside byte for byte, which leaves the name free for a new file.
TEST_F(LocalOptionsTest, ADamagedFileIsKeptAsideAndThePlayerIsTold) {
    for (const char* damaged : {"{\"tileSymbols\": fal", "[true]", ""}) {
        SCOPED_TRACE(damaged);
        LocalOptions::Reset();
        FileNotices::Reset();
        // Removes the copy of the previous round, so that the one read below comes from this
        // round.
        fs::remove(File() + ".damaged");
        Write(damaged);
        EXPECT_TRUE(LocalOptions::Get().tileSymbols());
        EXPECT_FALSE(fs::exists(File()));
        std::ifstream in(File() + ".damaged", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
        // Exactly one, since the notices were reset at the start of the round.
        ASSERT_EQ(FileNotices::LoadProblems().size(), 1u);
        EXPECT_NE(FileNotices::LoadProblems()[0].find("options.json.damaged"), std::string::npos);
        EXPECT_TRUE(LocalOptions::Get().SetTileSymbols(false)) << "a fresh file is started";
        EXPECT_EQ(Saved(), (nlohmann::json{{"tileSymbols", false}}));
    }
}

// Unlike a damaged file, one that cannot be read may still be good. It is not moved aside, and
// saving is refused so that nothing replaces it.
TEST_F(LocalOptionsTest, AFileThatCannotBeReadIsLeftAsItIsAndNeverWrittenThatRun) {
    // A folder where the file should be cannot be read as one, even by root.
    fs::create_directory(File());
    // A file inside shows that the folder was neither emptied nor replaced by a new one.
    std::ofstream(File() + "/inside") << "kept";
    EXPECT_TRUE(LocalOptions::Get().tileSymbols());
    ASSERT_EQ(FileNotices::LoadProblems().size(), 1u);
    EXPECT_NE(FileNotices::LoadProblems()[0].find(File()), std::string::npos)
        << FileNotices::LoadProblems()[0];
    EXPECT_NE(FileNotices::LoadProblems()[0].find("left as it is"), std::string::npos);
    EXPECT_FALSE(LocalOptions::Get().SetTileSymbols(false));
    EXPECT_TRUE(LocalOptions::Get().tileSymbols());
    EXPECT_NE(FileNotices::SaveProblem(), "");
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_TRUE(fs::exists(File() + "/inside"));
    EXPECT_FALSE(fs::exists(File() + ".damaged"));
}

TEST_F(LocalOptionsTest, AFileFarTooLargeIsTakenAsDamaged) {
    // The text is valid JSON with symbols turned off, about 2 MiB long. Getting the default back
    // therefore shows that the size alone made it count as damaged.
    Write("{\"tileSymbols\": false, \"pad\": \"" + std::string(2 << 20, 'x') + "\"}");
    EXPECT_TRUE(LocalOptions::Get().tileSymbols());
    EXPECT_TRUE(fs::exists(File() + ".damaged"));
}

}  // namespace
}  // namespace game
