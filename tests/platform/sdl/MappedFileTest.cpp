/*
 * Checks that a mapped file shows the bytes on disk, and that a path it cannot map gives null
 * data, size zero and a reason.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "platform/sdl/MappedFile.h"
#include "support/TempDir.h"

namespace {

using platform::MappedFile;

TEST(MappedFile, HoldsTheFilesBytes) {
    const testsupport::TempDir dir("mapped-file");
    std::string bytes = "OTTO";
    // The cast keeps the low eight bits, so i = 256 (1792) gives zero again and the pattern
    // repeats every 256 bytes.
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i * 7);  // past one page, zeros too
    const auto path = (dir / "face.otf").string();
    // Binary mode keeps bytes that look like line ends unchanged, so the sizes can match.
    std::ofstream(path, std::ios::binary) << bytes;
    const MappedFile file(path);
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ(file.error(), "");
    ASSERT_EQ(file.size(), bytes.size());
    EXPECT_EQ(std::memcmp(file.data(), bytes.data(), bytes.size()), 0);
}

TEST(MappedFile, AMissingEmptyOrNonFileIsNoFileWithAReason) {
    const testsupport::TempDir dir("mapped-file");
    std::ofstream(dir / "empty.otf").close();
    for (const std::string name : {"absent.otf", "empty.otf", ""}) {
        SCOPED_TRACE(name);
        const MappedFile file((dir / name).string());  // "" is the folder itself
        EXPECT_FALSE(file.ok());
        EXPECT_EQ(file.data(), nullptr);
        EXPECT_EQ(file.size(), 0u);
        EXPECT_NE(file.error(), "");
    }
}

}  // namespace
