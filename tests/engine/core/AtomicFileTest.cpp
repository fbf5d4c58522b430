#include <gtest/gtest.h>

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
    std::string Contents(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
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
    ASSERT_EQ(AtomicFile::Write(path, std::string_view("short\n")), "");
    EXPECT_EQ(Contents(path), "short\n");
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    ASSERT_EQ(AtomicFile::Write(path, bytes), "");
    EXPECT_EQ(Contents(path), std::string("\0\1\2\xff", 4));
    EXPECT_EQ(Files(), std::vector<std::string>{"list.json"});
}

TEST_F(AtomicFileTest, AFailureNamesTheFileAndLeavesTheFolderAsItWas) {
    struct Case {
        const char* name;
        fs::path target;
    };
    fs::create_directory(dir_ / "folder");
    for (const Case& c : {Case{"missing folder", dir_ / "gone" / "list.json"},
                          Case{"a folder in the way", dir_ / "folder"}}) {
        SCOPED_TRACE(c.name);
        const std::string error = AtomicFile::Write(c.target.string(), std::string_view("text"));
        EXPECT_NE(error.find(c.target.string()), std::string::npos) << error;
        EXPECT_EQ(Files(), std::vector<std::string>{"folder"});
        EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
    }
}

}  // namespace
}  // namespace engine
