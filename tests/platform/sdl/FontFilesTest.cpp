/*
 * Checks that a font is picked by the order of a candidate list, using real files in a temporary
 * folder, and that the list for each style ends in a DejaVu path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/FontFiles.h"
#include "support/TempDir.h"

namespace {

using platform::FontFiles;

TEST(FontFiles, TakesTheFirstCandidateThatExists) {
    const testsupport::TempDir dir("fontfiles");
    const std::string second = (dir / "second.ttf").string(), third = (dir / "third.ttf").string();
    std::ofstream(second) << "x";
    std::ofstream(third) << "x";
    // first.ttf was never created, so the search moves on; second.ttf beats third.ttf by position
    // alone.
    EXPECT_EQ(FontFiles::FirstExisting({(dir / "first.ttf").string(), second, third}), second);
    // A folder is not a font file.
    EXPECT_EQ(FontFiles::FirstExisting({dir.string(), third}), third);
    EXPECT_EQ(FontFiles::FirstExisting({(dir / "none.ttf").string()}), "");
}

TEST(FontFiles, BothFacesFallBackToDejaVu) {
    for (auto style : {engine::FontStyle::Body, engine::FontStyle::Display}) {
        const auto& list = FontFiles::Candidates(style);
        ASSERT_FALSE(list.empty());
        EXPECT_NE(list.back().find("dejavu"), std::string::npos);
    }
}

}  // namespace
