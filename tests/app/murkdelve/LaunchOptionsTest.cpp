/*
 * Passes argument lists to ParseLaunchOptions and checks the options it fills in or the one-line
 * error it returns. The accepting tests cover the defaults, both ways of writing a value, and the
 * combinations that are allowed. The refusing test is driven by a table that holds malformed
 * values first and then options that contradict each other. Many limits are pinned from both
 * sides, with an accepted value in one test and its refused neighbour in the table.
 */
#include <gtest/gtest.h>

#include "app/murkdelve/LaunchOptions.h"

namespace {

using app::ParseLaunchOptions;

TEST(LaunchOptions, DefaultsWithoutArguments) {
    const auto parsed = ParseLaunchOptions({});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.windowWidth, 540);
    EXPECT_EQ(parsed.options.windowHeight, 960);
    EXPECT_FALSE(parsed.options.seed.has_value());
    EXPECT_FALSE(parsed.options.fullscreen);
    EXPECT_TRUE(parsed.options.screenshot.empty());
    EXPECT_TRUE(parsed.options.dataDir.empty());
    EXPECT_FALSE(parsed.options.developer) << "the developer panel is never there in a plain start";
}

// A value may follow its option as the next argument or be joined with an equals sign, and the two
// forms mix freely in one command line.
TEST(LaunchOptions, ReadsEveryOptionInBothForms) {
    const auto parsed = ParseLaunchOptions(
        {"--data-dir", "/tmp/profile", "--seed=18446744073709551615", "--window", "720x1280", "--fullscreen",
         "--screenshot=shot.png", "--after", "2.5", "--scene", "Game", "--input=drag.txt", "--developer"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const auto& o = parsed.options;
    EXPECT_EQ(o.dataDir, "/tmp/profile");
    // This is 2^64 - 1, the largest seed 64 bits can hold; the table below refuses the number one
    // higher, so an overflow is an error and does not wrap.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_DOUBLE_EQ(o.after, 2.5);
    EXPECT_EQ(o.scene, "Game");
    EXPECT_EQ(o.inputFile, "drag.txt");
    EXPECT_TRUE(o.developer);
    EXPECT_FALSE(o.timeStart);
    // Parsed on its own because --time-start is refused together with --scene, which the list
    // above contains.
    EXPECT_TRUE(ParseLaunchOptions({"--time-start"}).options.timeStart);
}

// Outside a replay, --screenshot needs --after to say when to take the picture, and the table
// below refuses it alone. With --replay it may stand by itself.
TEST(LaunchOptions, AReplayMayBeShotWithoutAfterAndARecordingGoesWithAnything) {
    auto parsed =
        ParseLaunchOptions({"--replay", "bug.replay", "--screenshot", "end.png", "--data-dir", "d"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.replayFile, "bug.replay");
    // The window size has a default of 540 by 960, so the numbers alone cannot tell whether the
    // player asked for it. This flag does: it is false here and true below, where --window is
    // given.
    EXPECT_FALSE(parsed.options.windowSet);
    parsed = ParseLaunchOptions({"--record=game.replay", "--seed", "3", "--scene", "Game", "--input", "a.txt",
                                 "--window", "270x480", "--screenshot", "s.png", "--after", "2"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.recordFile, "game.replay");
    EXPECT_TRUE(parsed.options.windowSet);
    EXPECT_TRUE(ParseLaunchOptions({"--version"}).options.version);
    // The macro has to expand to a string literal, since it is joined to the text before it at
    // compile time.
    EXPECT_EQ(app::VersionLine(), "murkdelve " MURKDELVE_VERSION);
}

TEST(LaunchOptions, HelpIsRecognised) {
    EXPECT_TRUE(ParseLaunchOptions({"--help"}).options.help);
    EXPECT_TRUE(ParseLaunchOptions({"-h"}).options.help);
    EXPECT_NE(app::LaunchHelp().find("--screenshot"), std::string::npos);
}

struct BadCase {
    std::vector<std::string> args;
    const char* mentions;  // the error names what was wrong
    // GoogleTest finds this by argument-dependent lookup and uses it to print a failing case as
    // its command line instead of as raw bytes.
    friend void PrintTo(const BadCase& c, std::ostream* os) {
        for (const auto& a : c.args) *os << a << ' ';
    }
};

class LaunchOptionsRefused : public testing::TestWithParam<BadCase> {};

TEST_P(LaunchOptionsRefused, WithOneLineReason) {
    const auto parsed = ParseLaunchOptions(GetParam().args);
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error.find(GetParam().mentions), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
}

// An empty value such as "--scene=" is refused just like a missing one, and a plain switch such as
// --fullscreen refuses any value. Numbers must be used up whole, so "12abc" and "540x960x2" fail
// although they start well. The rows with --replay expect the message to name the option that
// clashes, not just --replay.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchOptionsRefused,
    testing::Values(BadCase{{"--bogus"}, "--bogus"}, BadCase{{"stray"}, "stray"},
                    BadCase{{"--seed"}, "--seed"}, BadCase{{"--seed", "-1"}, "--seed"},
                    BadCase{{"--seed", "12abc"}, "--seed"},
                    BadCase{{"--seed", "18446744073709551616"}, "--seed"},
                    BadCase{{"--window", "540"}, "--window"}, BadCase{{"--window", "0x960"}, "--window"},
                    BadCase{{"--window", "540x"}, "--window"}, BadCase{{"--window", "540x960x2"}, "--window"},
                    BadCase{{"--window", "99999x960"}, "--window"}, BadCase{{"--data-dir"}, "--data-dir"},
                    BadCase{{"--data-dir="}, "--data-dir"}, BadCase{{"--screenshot", "a.png"}, "--after"},
                    BadCase{{"--after", "1"}, "--screenshot"},
                    BadCase{{"--screenshot", "a.png", "--after", "-1"}, "--after"},
                    BadCase{{"--screenshot", "a.png", "--after", "nan"}, "--after"},
                    BadCase{{"--screenshot", "a.png", "--after", "1e9"}, "--after"},
                    BadCase{{"--fullscreen=yes"}, "--fullscreen"}, BadCase{{"--developer=1"}, "--developer"},
                    BadCase{{"--scene"}, "--scene"}, BadCase{{"--scene="}, "--scene"},
                    BadCase{{"--input"}, "--input"}, BadCase{{"--record"}, "--record"},
                    BadCase{{"--replay="}, "--replay"}, BadCase{{"--version=1"}, "--version"},
                    BadCase{{"--replay", "r", "--seed", "1"}, "--seed does not go with --replay"},
                    BadCase{{"--replay", "r", "--scene", "Game"}, "--scene does not go"},
                    BadCase{{"--replay", "r", "--input", "a.txt"}, "--input does not go"},
                    BadCase{{"--replay", "r", "--record", "s"}, "--record does not go"},
                    BadCase{{"--replay", "r", "--after", "1"}, "--after goes with --screenshot"},
                    BadCase{{"--replay", "r", "--developer"}, "--developer does not go"},
                    BadCase{{"--time-start=1"}, "--time-start"},
                    BadCase{{"--time-start", "--scene", "Game"}, "--time-start"},
                    BadCase{{"--time-start", "--replay", "r"}, "--time-start"}));

}  // namespace
