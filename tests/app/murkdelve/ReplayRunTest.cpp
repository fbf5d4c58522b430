// Records the game itself and plays the recording again: the same profile and the same picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/murkdelve/GameExecutable.h"

namespace {

namespace fs = std::filesystem;

// Past the location's title card and into the first room, each button pressed once its card has
// come to rest (frames that follow the clock may fall anywhere in a card's slide); the board fills
// 3 s after the room's button.
constexpr const char* kWalkIn = "2.5 press 540 1810\n2.6 release\n7.5 press 540 1730\n7.6 release\n";

class ReplayRun : public apptest::GameExecutable {
  protected:
    std::string Path(const std::string& name) { return "'" + (dir / name).string() + "'"; }
    // The distinct frame durations of a replay file.
    std::set<std::string> Durations(const std::string& name) {
        std::istringstream in(Read(dir / name));
        std::set<std::string> durations;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("frame ", 0) == 0) durations.insert(line.substr(line.rfind(' ') + 1));
        return durations;
    }
};

TEST_F(ReplayRun, AGameRecordedInTheWindowReplaysOffscreenToTheSameProfile) {
    // Past the title card and into the first room, then ten single tiles along the bottom row:
    // each lets the creature strike, and the tenth loses the battle, which writes the profile.
    // Then the window is closed.
    std::ofstream script(dir / "lose.txt");
    script << kWalkIn;
    double t = 11.0;
    for (int i = 0; i < 10; ++i, t += 0.35)
        script << t << " press " << 188 + 176 * (i % 5) << " 1280\n" << t + 0.15 << " release\n";
    script << t + 4 << " quit\n";
    script.close();
    // The first battle's hint cards would each take a tap: this profile has read them.
    fs::create_directories(dir / "played");
    std::ofstream(dir / "played" / "options.json")
        << R"({"hintShown.drag":true,"hintShown.shortChain":true,"hintShown.tileCount":true,)"
        << R"("hintShown.swipe":true,"hintShown.spells":true})";

    // Without --screenshot the frames follow the clock, as in a window. Seed 5's first room holds a
    // creature, not a chest.
    ASSERT_EQ(Run("--data-dir " + Path("played") + " --scene Game --seed 5 --input " + Path("lose.txt") +
                  " --record " + Path("game.replay")),
              0)
        << Read(dir / "err.txt");
    ASSERT_NE(Read(dir / "err.txt").find("Enemy WON"), std::string::npos)
        << "the battle was played to its end";
    EXPECT_GT(Durations("game.replay").size(), 3u) << "frame times varied";

    // Offscreen and unwatched, the replay runs as fast as it can.
    ASSERT_EQ(Run("--replay " + Path("game.replay") + " --data-dir " + Path("replayed")), 0)
        << Read(dir / "err.txt");
    const std::string profile = Read(dir / "played" / "bc.dat");
    ASSERT_FALSE(profile.empty());
    EXPECT_TRUE(Read(dir / "replayed" / "bc.dat") == profile) << "the profiles differ";
    EXPECT_EQ(Read(dir / "replayed" / "achievements.json"), Read(dir / "played" / "achievements.json"));
}

TEST_F(ReplayRun, AReplayStartsFromTheFilesItWasRecordedOnAndShowsTheSamePicture) {
    // A profile from an earlier game, and plain tiles chosen: both must travel with the replay.
    ASSERT_EQ(Run("--data-dir " + Path("played") + " --scene Game --screenshot " + Path("earlier.png") +
                  " --after 1"),
              0);
    std::ofstream(dir / "played" / "options.json") << "{\"tileSymbols\": false}\n";
    std::ofstream(dir / "drag.txt")
        << kWalkIn << "10.8 press 540 744\n10.9 move 540 920\n11.0 move 540 1096\n11.1 release\n";
    ASSERT_EQ(Run("--data-dir " + Path("played") + " --scene Game --seed 5 --input " + Path("drag.txt") +
                  " --window 270x480 --screenshot " + Path("played.png") + " --after 11.5 --record " +
                  Path("game.replay")),
              0)
        << Read(dir / "err.txt");

    ASSERT_EQ(Run("--replay " + Path("game.replay") + " --data-dir " + Path("replayed") + " --screenshot " +
                  Path("replayed.png")),
              0)
        << Read(dir / "err.txt");
    const std::string picture = Read(dir / "played.png");
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(Read(dir / "replayed.png") == picture) << "the pictures differ";
    EXPECT_TRUE(Read(dir / "replayed" / "bc.dat") == Read(dir / "played" / "bc.dat"))
        << "the profiles differ";
    EXPECT_EQ(Read(dir / "replayed" / "options.json"), Read(dir / "played" / "options.json"));

    // Stopped earlier, the picture is another one.
    ASSERT_EQ(Run("--replay " + Path("game.replay") + " --data-dir " + Path("early") + " --screenshot " +
                  Path("early.png") + " --after 10.95"),
              0);
    EXPECT_FALSE(Read(dir / "early.png") == picture);
}

TEST_F(ReplayRun, AReplayThatCannotBePlayedStopsWithOneLineAndTwo) {
    std::ofstream(dir / "broken.replay") << "murkdelve-replay 1\nversion 0.1.0\nseed 1\nframe 0 0.1\n";
    fs::create_directories(dir / "used");
    std::ofstream(dir / "used" / "bc.dat") << "a profile of someone's";
    std::ofstream(dir / "sound.replay") << "murkdelve-replay 1\nversion 0.1.0\nseed 1\nwindow 54 96\n"
                                           "screen 54 96\nframe 0 0.1\nend 1\n";
    const struct {
        std::string args;
        const char* mentions;
    } cases[] = {
        {"--replay " + Path("broken.replay"), "line 4:"},
        {"--replay " + Path("missing.replay"), "cannot read the replay"},
        {"--replay " + Path("sound.replay") + " --data-dir " + Path("used"), "must be empty"},
        {"--replay " + Path("sound.replay") + " --seed 3", "--seed does not go with --replay"},
        {"--record " + Path("no/such/folder/x.replay"), "cannot write the replay"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.args;
        const std::string err = Read(dir / "err.txt");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
    EXPECT_EQ(Read(dir / "used" / "bc.dat"), "a profile of someone's")
        << "a replay never overwrites a profile";
}

}  // namespace
