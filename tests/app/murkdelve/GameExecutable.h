#pragma once
// Runs the game itself offscreen in a folder of the test's own, keeping what it printed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempDir.h"

namespace apptest {

class GameExecutable : public testing::Test {
  protected:
    testsupport::TempDir dir{"app"};

    // Exit code of the game run with `args`, its output kept in the test folder.
    int Run(const std::string& args) {
        const std::string cmd =
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" MURKDELVE_BIN_DIR "/murkdelve' " + args +
            " >'" + (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string Shot(const std::string& name, const std::string& after, const std::string& extra = "") {
        const std::filesystem::path png = dir / name;
        EXPECT_EQ(Run("--data-dir '" + (dir / "data").string() + "' --screenshot '" + png.string() +
                      "' --after " + after + " " + extra),
                  0)
            << Read(dir / "err.txt");
        return png.string();
    }
};

}  // namespace apptest
