/*
 * Checks how save and load problems are kept until the player has seen them. Save failures are
 * stored per file with their reason, and closing the notice hides the text from UnseenSaveProblem
 * while SaveProblem still returns it until that file is saved. Load problems form a growing list
 * with a count of how many were seen. Both belong to the current data folder, so a change of path
 * empties what is told.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Application.h"
#include "game/core/FileNotices.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace game {
namespace {

class FileNoticesTest : public ::testing::Test {
  protected:
    testsupport::Harness harness;
    // The notices are static and would otherwise carry over from one test to the next.
    void SetUp() override { FileNotices::Reset(); }
};

TEST_F(FileNoticesTest, AFailureIsShownUntilClosedAndOnlyANewOneOpensItAgain) {
    EXPECT_EQ(FileNotices::UnseenSaveProblem(), "");
    FileNotices::SaveFailed("bc.dat", "the disk is full");
    EXPECT_EQ(FileNotices::UnseenSaveProblem(), "Your progress could not be saved: the disk is full");
    // The log gets the very text the player reads, so the two can be matched.
    EXPECT_EQ(harness.logLines().back(), "Your progress could not be saved: the disk is full");
    FileNotices::SeeSaveProblem();
    EXPECT_EQ(FileNotices::UnseenSaveProblem(), "");
    EXPECT_EQ(FileNotices::SaveProblem(), "Your progress could not be saved: the disk is full");

    // The same failure at the next save stays closed; another reason opens it.
    FileNotices::SaveFailed("bc.dat", "the disk is full");
    EXPECT_EQ(FileNotices::UnseenSaveProblem(), "");
    FileNotices::SaveFailed("bc.dat", "read-only");
    EXPECT_EQ(FileNotices::UnseenSaveProblem(), "Your progress could not be saved: read-only");
    FileNotices::SeeSaveProblem();

    // A save that held ends it; failing again after that is news.
    FileNotices::Saved("bc.dat");
    EXPECT_EQ(FileNotices::SaveProblem(), "");
    FileNotices::SaveFailed("bc.dat", "read-only");
    EXPECT_EQ(FileNotices::UnseenSaveProblem(), "Your progress could not be saved: read-only");
}

// When the latest failure is resolved, the earlier one that still stands is told again. A
// successful save of a file without a failure changes nothing.
TEST_F(FileNoticesTest, EachFileHasItsOwnFailureAndTheLatestIsTold) {
    FileNotices::SaveFailed("bc.dat", "one");
    FileNotices::SaveFailed("options.json", "two");
    EXPECT_EQ(FileNotices::SaveProblem(), "Your progress could not be saved: two");
    FileNotices::Saved("options.json");
    EXPECT_EQ(FileNotices::SaveProblem(), "Your progress could not be saved: one");
    FileNotices::Saved("achievements list");
    EXPECT_EQ(FileNotices::SaveProblem(), "Your progress could not be saved: one");
    FileNotices::Saved("bc.dat");
    EXPECT_EQ(FileNotices::SaveProblem(), "");
}

TEST_F(FileNoticesTest, LoadProblemsAreSeenOnceAndBelongToTheirDataFolder) {
    FileNotices::AddLoadProblem("options damaged");
    FileNotices::AddLoadProblem("list unreadable");
    EXPECT_EQ(FileNotices::LoadProblems().size(), 2u);
    // The seen mark is a count, not a flag. After two are seen and a third is added, it stays at 2
    // of 3, so only the last one is news.
    EXPECT_EQ(FileNotices::loadProblemsSeen(), 0u);
    FileNotices::SeeLoadProblems();
    EXPECT_EQ(FileNotices::loadProblemsSeen(), 2u);
    FileNotices::AddLoadProblem("found later");
    EXPECT_EQ(FileNotices::LoadProblems().size(), 3u);
    EXPECT_EQ(FileNotices::loadProblemsSeen(), 2u);
    FileNotices::SaveFailed("bc.dat", "full");

    // Kept so that the path can be put back before the temporary folder goes out of scope.
    const std::string home = engine::Application::persistentDataPath();
    const testsupport::TempDir other("notices");
    engine::Application::SetPersistentDataPath(other.string());
    EXPECT_TRUE(FileNotices::LoadProblems().empty()) << "another folder has nothing to tell";
    EXPECT_EQ(FileNotices::SaveProblem(), "");
    engine::Application::SetPersistentDataPath(home);
}

}  // namespace
}  // namespace game
