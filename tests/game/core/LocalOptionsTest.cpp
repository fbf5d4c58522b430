#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/runtime/Application.h"
#include "game/core/LocalOptions.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class LocalOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override { LocalOptions::Reset(); }
    void TearDown() override { LocalOptions::Reset(); }

    std::string File() const { return harness.dataPath() + "/options.json"; }
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    nlohmann::json Saved() const {
        std::ifstream in(File(), std::ios::binary);
        return nlohmann::json::parse(in, nullptr, false);
    }

    testsupport::Harness harness;
};

TEST_F(LocalOptionsTest, SymbolsAreOnUntilThePlayerTurnsThemOffAndReadingWritesNothing) {
    EXPECT_TRUE(LocalOptions::Get().tileSymbols());
    EXPECT_FALSE(fs::exists(File()));

    ASSERT_TRUE(LocalOptions::Get().SetTileSymbols(false));
    EXPECT_EQ(Saved(), (nlohmann::json{{"tileSymbols", false}}));
    LocalOptions::Reset();
    EXPECT_FALSE(LocalOptions::Get().tileSymbols());
}

TEST_F(LocalOptionsTest, NamesItDoesNotKnowSurviveASave) {
    Write(R"({"tileSymbols": false, "fromANewerGame": {"n": 3}})");
    EXPECT_FALSE(LocalOptions::Get().tileSymbols());
    ASSERT_TRUE(LocalOptions::Get().SetFlag("firstBattleHintsSeen", true));
    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["fromANewerGame"], (nlohmann::json{{"n", 3}}));
    EXPECT_EQ(saved["firstBattleHintsSeen"], true);
    EXPECT_EQ(saved["tileSymbols"], false);
}

struct BadFile {
    const char* text;
    bool warns;
};
class LocalOptionsBadFileTest : public LocalOptionsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(LocalOptionsBadFileTest, FallsBackToTheDefaults) {
    Write(GetParam().text);
    EXPECT_TRUE(LocalOptions::Get().tileSymbols());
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

TEST_F(LocalOptionsTest, AFifoOrAFolderInTheFilesPlaceIsNamedAndNeverWaitedOn) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
        LocalOptions::Reset();
        fs::remove_all(File());
        if (fifo)
            ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
        else
            fs::create_directory(File());
        const std::size_t before = harness.logLines().size();
        EXPECT_TRUE(LocalOptions::Get().tileSymbols());
        bool named = false;
        for (std::size_t i = before; i < harness.logLines().size(); ++i)
            named |= harness.logLines()[i].find(File() + (fifo ? " is a FIFO" : " is a folder")) !=
                     std::string::npos;
        EXPECT_TRUE(named);
        // Kept for the run, never written over what is there.
        EXPECT_FALSE(LocalOptions::Get().SetTileSymbols(false));
        EXPECT_FALSE(LocalOptions::Get().tileSymbols());
        EXPECT_TRUE(fifo ? fs::is_fifo(File()) : fs::is_directory(File()));
    }
}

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

TEST_F(LocalOptionsTest, AFolderThatCannotBeWrittenKeepsTheChoiceForTheRunAndSaysSo) {
    const std::string home = harness.dataPath();
    engine::Application::SetPersistentDataPath(home + "/missing/folder");
    EXPECT_FALSE(LocalOptions::Get().SetTileSymbols(false));
    EXPECT_FALSE(LocalOptions::Get().tileSymbols());
    bool warned = false;
    for (const std::string& line : harness.logLines()) warned |= line.rfind("Options not saved", 0) == 0;
    EXPECT_TRUE(warned);
    engine::Application::SetPersistentDataPath(home);
}

}  // namespace
}  // namespace game
