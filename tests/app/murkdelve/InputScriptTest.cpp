/*
 * Checks the text format for scripted pointer input: Parse turns timed lines into a list of
 * actions or gives an error, and TakeDue then hands those actions out as a clock advances. The
 * tests cover accepted scripts first, then a table of refused ones, then quit and back, which need
 * no point, and last the handing out.
 */
#include <gtest/gtest.h>

#include "app/murkdelve/InputScript.h"

namespace {

using app::InputScript;
using Kind = app::PointerAction::Kind;

// Of the six lines four are actions. The second has extra blanks and a CRLF ending, and shares its
// time with the third, so equal times are allowed.
TEST(InputScript, ReadsADragWithCommentsAndBlankLines) {
    const auto parsed = InputScript::Parse(
        "# a chain along the bottom row\n"
        "\n"
        "1.50 press 540 1200\n"
        "  1.55   move 640.5 1200\r\n"
        "1.55 move 740 1200\n"
        "1.60 release\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const auto& a = parsed.script.actions();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].kind, Kind::Press);
    EXPECT_DOUBLE_EQ(a[0].time, 1.5);
    EXPECT_FLOAT_EQ(a[0].x, 540);
    EXPECT_FLOAT_EQ(a[0].y, 1200);
    EXPECT_EQ(a[1].kind, Kind::Move);
    EXPECT_FLOAT_EQ(a[1].x, 640.5f);
    EXPECT_EQ(a[3].kind, Kind::Release);
    EXPECT_DOUBLE_EQ(a[3].time, 1.6);
}

// The edges count as inside: 1080 and 1920 pass here, while 1081 and -1 are refused in the table
// below.
TEST(InputScript, CanvasCornersAreOnTheCanvas) {
    const auto parsed = InputScript::Parse("0 press 0 0\n0 move 1080 1920\n3600 release\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.script.actions().size(), 3u);
}

struct BadLine {
    // A whole script, which may have good lines before the bad one.
    const char* text;
    // A fragment the error must contain, not its full wording.
    const char* mentions;
};

class InputScriptRefused : public testing::TestWithParam<BadLine> {};

TEST_P(InputScriptRefused, NamingTheLineOnOneLine) {
    const auto parsed = InputScript::Parse(GetParam().text);
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error.find(GetParam().mentions), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptRefused,
    testing::Values(BadLine{"soon press 1 1\n", "line 1: the time"},
                    BadLine{"-1 press 1 1\n", "line 1: the time"}, BadLine{"nan press 1 1\n", "the time"},
                    BadLine{"1e9 press 1 1\n", "the time"}, BadLine{"1.5\n", "an action"},
                    BadLine{"1 tap 1 1\n", "unknown action \"tap\""}, BadLine{"1 press 10\n", "press needs"},
                    BadLine{"1 press 10 20 30\n", "press needs"}, BadLine{"1 move x 20\n", "move needs"},
                    BadLine{"1 press 1081 20\n", "off the"}, BadLine{"1 move 10 -1\n", "off the"},
                    BadLine{"1 release\n", "release without a press"},
                    BadLine{"1 press 1 1\n2 release 5 5\n", "line 2: release takes"},
                    BadLine{"1 press 1 1\n2 press 2 2\n", "line 2: press while"},
                    BadLine{"2 press 1 1\n\n# note\n1 release\n", "line 4: the time goes back"},
                    BadLine{"1 quit now\n", "line 1: quit takes"},
                    BadLine{"1 back 5 5\n", "line 1: back takes"}));

// The script ends with the press still held, and that is no error.
TEST(InputScript, AQuitNeedsNoPointAndMayComeWhileHeld) {
    const auto parsed = InputScript::Parse("1 press 5 5\n2 quit\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.script.actions().size(), 2u);
    EXPECT_EQ(parsed.script.actions()[1].kind, Kind::Quit);
    EXPECT_DOUBLE_EQ(parsed.script.actions()[1].time, 2);
}

// One back comes before the press and one during it. If the second ended the press, the release at
// 3 would be refused as having none.
TEST(InputScript, BackNeedsNoPointAndMayComeWhileHeld) {
    const auto parsed = InputScript::Parse("1 back\n1 press 5 5\n2 back\n3 release\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const auto& a = parsed.script.actions();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].kind, Kind::Back);
    EXPECT_EQ(a[1].kind, Kind::Press);
    EXPECT_EQ(a[2].kind, Kind::Back);
    EXPECT_DOUBLE_EQ(a[2].time, 2);
    EXPECT_EQ(a[3].kind, Kind::Release) << "a back between leaves the press held";
}

TEST(InputScript, HandsOutEachActionOnceWhenItsTimeComes) {
    // Not const, because TakeDue uses the script up: what one call returns, the next does not
    // return again.
    auto parsed = InputScript::Parse("0.5 press 1 1\n1.0 move 2 2\n1.0 move 3 3\n2.0 release\n");
    ASSERT_TRUE(parsed.ok());
    InputScript& s = parsed.script;
    EXPECT_TRUE(s.TakeDue(0.4).empty());
    EXPECT_EQ(s.TakeDue(0.5).size(), 1u);
    EXPECT_TRUE(s.TakeDue(0.9).empty());
    // Sixty frames of a sixtieth of a second add up to a hair below or above 1.
    float clock = 0;
    // The rounded sum may fall just short of 1, yet both moves at 1.0 must be due, so the
    // comparison needs a little slack.
    for (int i = 0; i < 60; ++i) clock += 1.f / 60.f;
    const auto due = s.TakeDue(clock);
    ASSERT_EQ(due.size(), 2u);
    // Actions with the same time keep their script order, so the move to 3 comes second.
    EXPECT_FLOAT_EQ(due[1].x, 3);
    EXPECT_FALSE(s.finished());
    // A clock far past the end brings only the release that is left, not the actions already
    // taken.
    EXPECT_EQ(s.TakeDue(100).size(), 1u);
    EXPECT_TRUE(s.finished());
}

}  // namespace
