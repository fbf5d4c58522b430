// Runs the game itself offscreen: the first frame must show the loader, and bad options exit 2.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/murkdelve/GameExecutable.h"

namespace {

namespace fs = std::filesystem;
using apptest::GameExecutable;

TEST_F(GameExecutable, ScreenshotOfTheLoaderIsNotBlank) {
    SDL_Surface* raw = IMG_Load(Shot("loader.png", "0", "--seed 3").c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);

    auto at = [&](int x, int y) {
        return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
    };
    std::set<Uint32> colours;
    for (int y = 0; y < s->h; y += 3)
        for (int x = 0; x < s->w; x += 3) colours.insert(at(x, y));
    // Lettering and pictures are anti-aliased: a real frame has many shades.
    EXPECT_GT(colours.size(), 20u);

    // The title band across the middle of the screen differs from the background in the corner.
    const Uint32 background = at(2, 2);
    int lit = 0;
    for (int y = s->h * 45 / 100; y < s->h * 62 / 100; y += 2)
        for (int x = s->w / 8; x < s->w * 7 / 8; x += 2) lit += at(x, y) != background;
    EXPECT_GT(lit, 200);
    SDL_FreeSurface(s);
}

TEST_F(GameExecutable, SameSeedGivesTheSamePicture) {
    const std::string a = Read(Shot("a.png", "1", "--seed 11"));
    const std::string b = Read(Shot("b.png", "1", "--seed 11"));
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST_F(GameExecutable, BadOptionsExitWithTwoAndOneLine) {
    for (const char* args : {"--bogus", "--window 12", "--screenshot x.png", "--seed"}) {
        EXPECT_EQ(Run(args), 2) << args;
        const std::string err = Read(dir / "err.txt");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST_F(GameExecutable, AScriptedDragInTheGameSceneGivesTheSamePictureEveryRun) {
    // Past the title card and into the first room (a battle with this seed), a tap that closes the
    // first battle's hint card, then three tiles down the middle column, dragged once the board has
    // filled.
    const std::string walk =
        "2.0 press 540 1810\n2.1 release\n6.0 press 540 1730\n6.1 release\n"
        "9.6 press 540 300\n9.7 release\n";
    const fs::path script = dir / "drag.txt";
    std::ofstream(script) << "# a drag\n"
                          << walk << "10.0 press 540 744\n10.1 move 540 920\n10.2 move 540 1096\n";
    const fs::path walkOnly = dir / "walk.txt";
    std::ofstream(walkOnly) << walk;
    const std::string args = "--scene Game --seed 5 --input '" + script.string() + "'";
    const std::string a = Read(Shot("a.png", "10.4", args));
    fs::remove_all(dir / "data");
    const std::string b = Read(Shot("b.png", "10.4", args));
    fs::remove_all(dir / "data");
    const std::string still =
        Read(Shot("c.png", "10.4", "--scene Game --seed 5 --input '" + walkOnly.string() + "'"));
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, still);  // the drag reached the board
}

TEST_F(GameExecutable, BadScriptsAndScenesExitWithTwoAndOneLine) {
    const fs::path script = dir / "bad.txt";
    std::ofstream(script) << "1 press 10 10\n2 tap 20 20\n";
    for (const std::string& args :
         {"--input '" + script.string() + "'", "--input '" + (dir / "missing.txt").string() + "'",
          std::string("--scene Nowhere")}) {
        EXPECT_EQ(Run(args), 2) << args;
        const std::string err = Read(dir / "err.txt");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    EXPECT_NE(Read(dir / "err.txt").find("Nowhere"), std::string::npos);
}

TEST_F(GameExecutable, HelpExitsCleanly) {
    EXPECT_EQ(Run("--help"), 0);
    EXPECT_NE(Read(dir / "out.txt").find("--screenshot"), std::string::npos);
}

TEST_F(GameExecutable, VersionIsOneLineAndOpensNoWindow) {
    EXPECT_EQ(Run("--version"), 0);
    EXPECT_EQ(Read(dir / "out.txt"), "murkdelve " MURKDELVE_VERSION "\n");
    EXPECT_EQ(Read(dir / "err.txt"), "") << "nothing started";
}

}  // namespace
