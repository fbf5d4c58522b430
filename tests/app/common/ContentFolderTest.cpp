/*
 * Checks how the content folder and the gathered icons file are found, using made-up installations
 * in a temporary folder. The files are added step by step, and the same question is asked again
 * after each step to show which one changes the answer.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/common/ContentFolder.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentFolder, AnInstalledProgramReadsTheContentInstalledBesideIt) {
    const testsupport::TempDir dir("content");
    const fs::path prefix = dir / "usr" / "local";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "murkdelve");
    // The program's path leads to the share folder beside its bin folder. The first call is made
    // before items.json exists and must give the fallback; the second differs only by that file.
    std::ofstream(prefix / "bin" / "murkdelve") << "";
    EXPECT_EQ(app::ContentFolder::Find(prefix / "bin" / "murkdelve", "/src/content"), "/src/content")
        << "a share folder without the tables is no installation";
    std::ofstream(prefix / "share" / "murkdelve" / "items.json") << "{}";
    EXPECT_EQ(app::ContentFolder::Find(prefix / "bin" / "murkdelve", "/src/content"),
              (prefix / "share" / "murkdelve").string());
    // A program with no installation beside it and an empty program path both end at the fallback.
    EXPECT_EQ(app::ContentFolder::Find(dir / "build" / "bin" / "murkdelve", "/src/content"), "/src/content");
    EXPECT_EQ(app::ContentFolder::Find(fs::path(), "/src/content"), "/src/content");
    EXPECT_EQ(app::ContentFolder::IconsFile("/c"), "/c/node_modules/@iconify-json/game-icons/icons.json");
    EXPECT_EQ(app::ContentFolder::OwnIconsFolder("/c"), "/c/art/icons");
}

TEST(ContentFolder, TheGatheredIconsAreReadOnlyWhereTheyWereInstalled) {
    const testsupport::TempDir dir("content");
    const fs::path share = dir / "share" / "murkdelve";
    fs::create_directories(share);
    EXPECT_EQ(app::ContentFolder::GatheredIconsFile(share.string()), "") << "no file: the build's own";
    // This makes a folder called icons-used.json, which must not pass for the file. It has to be
    // removed before the real file can take its name.
    fs::create_directories(share / "icons-used.json" / "not-a-file");
    EXPECT_EQ(app::ContentFolder::GatheredIconsFile(share.string()), "");
    fs::remove_all(share / "icons-used.json");
    std::ofstream(share / "icons-used.json") << "{}";
    EXPECT_EQ(app::ContentFolder::GatheredIconsFile(share.string()), (share / "icons-used.json").string());
    EXPECT_EQ(app::ContentFolder::GatheredIconsFile(MURKDELVE_SOURCE_DIR "/content"), "")
        << "the source tree holds none: a build reads the ones it gathered";
}

// Called without arguments, Find has to arrive at the source tree named at compile time.
TEST(ContentFolder, TheBuildsOwnProgramReadsTheSourceTree) {
    EXPECT_EQ(app::ContentFolder::Find(), MURKDELVE_SOURCE_DIR "/content");
}

}  // namespace
