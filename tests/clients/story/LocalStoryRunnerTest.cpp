/*
 * Drives a story runner through page turns, skips, stops and lost views, then checks that
 * malformed story texts are refused with exact messages. The runner tests share a fixture: a
 * script parsed from a small JSON text feeds the runner, which shows pages to a recording view and
 * makes ending calls whose handlers append their own name to a list. Results are read from those
 * two records. The parameterised tests stop at parsing, and the last two tests load files from
 * disk. Parsing always gets the same list of permitted endings.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "clients/story/IStoryView.h"
#include "clients/story/LocalStoryRunner.h"
#include "clients/story/StoryScript.h"
#include "engine/render/ArtCatalog.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace clients {
namespace {

// The order counts: the message for an unknown ending lists these names as they stand here, and
// the UnknownEnding case compares the whole text.
const std::vector<std::string> kCalls{"SwitchFromStoryToMap", "LoadGame"};

// A view that writes down what it was asked to show.
struct RecordingView : IStoryView {
    // The index counts from zero, so a block of two pages gives "one 0/2" and then "two 1/2".
    std::vector<std::string> shown;  // "text index/count"
    int closes = 0;
    void ShowPage(const StoryPage& page, int index, int count) override {
        shown.push_back(page.text + " " + std::to_string(index) + "/" + std::to_string(count));
    }
    void Close() override { ++closes; }
};

// Two blocks on pictures the shipped art picks know.
constexpr const char* kTwoBlocks = R"({"blocks": {
  "Prologue": {"pages": [{"picture": "Story/BurningLibrary", "text": "one"},
                         {"picture": "Story/LostMap", "text": "two"}], "end": "SwitchFromStoryToMap"},
  "Ravenless": {"pages": [{"picture": "Locations/location_01", "text": "rats"}], "end": "LoadGame"}
}})";

class StoryRunner : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, and parsing the script below looks its
    // pictures up in the art picks, so the harness must stay ahead of the runner.
    testsupport::Harness harness;  // the art picks, and a captured log
    LocalStoryRunner runner{StoryScript::FromJsonText(kTwoBlocks, "stories.json", kCalls)};
    RecordingView view;
    std::vector<std::string> calls;

    void SetUp() override {
        runner.SetView(&view);
        // Each handler keeps its own copy of the name, so the list shows which endings were made
        // and in what order.
        for (const std::string& c : kCalls) runner.SetCallHandler(c, [this, c] { calls.push_back(c); });
    }
};

TEST_F(StoryRunner, PagesFollowOneAnotherAndTheEndMakesTheBlocksCall) {
    ASSERT_TRUE(runner.ExecuteBlock("Prologue"));
    EXPECT_TRUE(runner.IsRunning());
    EXPECT_EQ(runner.RunningBlock(), "Prologue");
    EXPECT_EQ(view.shown, (std::vector<std::string>{"one 0/2"}));
    runner.NextPage();
    EXPECT_EQ(view.shown.back(), "two 1/2");
    EXPECT_TRUE(calls.empty());
    // Index 1 of 2 was the last page, so this turn ends the block: one close, then one ending call
    // on record.
    runner.NextPage();
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"SwitchFromStoryToMap"}));
    runner.NextPage();  // nothing runs any more
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(StoryRunner, SkipEndsAtOnceWithTheSameCall) {
    ASSERT_TRUE(runner.ExecuteBlock("Ravenless"));
    runner.Skip();
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"LoadGame"}));
    runner.Skip();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(StoryRunner, StopEndsAtOnceWithoutTheCallAndAnotherBlockMayFollow) {
    runner.Stop();  // nothing runs: nothing to close
    EXPECT_EQ(view.closes, 0);
    ASSERT_TRUE(runner.ExecuteBlock("Ravenless"));
    runner.Stop();
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(runner.RunningBlock(), "");
    EXPECT_EQ(view.closes, 1);
    EXPECT_TRUE(calls.empty()) << "a stopped story makes no ending call";
    // Neither a page turn nor a skip may bring back the ending of a block that was stopped.
    runner.NextPage();
    runner.Skip();
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(runner.ExecuteBlock("Prologue"));
    EXPECT_EQ(view.shown.back(), "one 0/2");
}

TEST_F(StoryRunner, AMissingBlockRunsNothing) {
    EXPECT_FALSE(runner.HasBlock("expansion"));
    EXPECT_FALSE(runner.ExecuteBlock("expansion"));
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_TRUE(view.shown.empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(StoryRunner, WithoutAViewABlockEndsAsSoonAsItStarts) {
    runner.SetView(nullptr);
    // The block is found, so the answer is still true, but with no view to show its pages it goes
    // straight to its ending call and the game can move on.
    ASSERT_TRUE(runner.ExecuteBlock("Prologue"));
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(calls, (std::vector<std::string>{"SwitchFromStoryToMap"}));
}

TEST_F(StoryRunner, LosingTheViewEndsTheBlockWithoutItsCall) {
    ASSERT_TRUE(runner.ExecuteBlock("Prologue"));
    // A block that loses its view midway counts as stopped, unlike one started without a view, so
    // its ending is not called.
    runner.SetView(nullptr);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_TRUE(calls.empty());
}

TEST_F(StoryRunner, TheEndingCallMayStartTheNextBlock) {
    // This replaces the recording handler from SetUp. The runner has to be done with the old block
    // before it makes the call: clearing its state afterwards would wipe out the block started in
    // here.
    runner.SetCallHandler("LoadGame", [this] { runner.ExecuteBlock("Prologue"); });
    runner.ExecuteBlock("Ravenless");
    // Ravenless has a single page, so one turn is enough to reach its ending.
    runner.NextPage();
    EXPECT_EQ(runner.RunningBlock(), "Prologue");
    EXPECT_EQ(view.shown.back(), "one 0/2");
}

TEST_F(StoryRunner, AnEndingNobodyAnswersIsLogged) {
    runner.ClearCallHandlers();
    runner.ExecuteBlock("Ravenless");
    runner.Skip();
    ASSERT_EQ(harness.logLines().size(), 1u);
    EXPECT_NE(harness.logLines()[0].find("LoadGame"), std::string::npos) << harness.logLines()[0];
}

struct Broken {
    // Also used as the test's name suffix, where gtest accepts only letters, digits and
    // underscores.
    const char* name;
    const char* json;
    const char* expected;  // in the message, after the file's name
};

class BrokenStory : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenStory, IsRefusedNamingFileBlockAndProblem) {
    testsupport::Harness harness;
    try {
        StoryScript::FromJsonText(GetParam().json, "broken.json", kCalls);
        // FAIL returns from the test instead of throwing, so the handler below never sees it. An
        // exception of another type is not caught here and fails the test as well.
        FAIL() << "accepted";
    } catch (const StoryError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("broken.json: ") + GetParam().expected);
    }
}

// Each text has a single fault, so the message does not depend on which check runs first. Messages
// count pages from one, while the view counts from zero: the castle block's second page is
// reported as page 2.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenStory,
    ::testing::Values(
        Broken{"NotJson", "{", "is not JSON"},
        Broken{"NoBlocks", R"({"stories": {}})", "has no \"blocks\" object"},
        Broken{"EmptyBlock", R"({"blocks": {"Prologue": {"pages": [], "end": "LoadGame"}}})",
               "block \"Prologue\": has no pages"},
        Broken{"UnknownPicture",
               R"({"blocks": {"castle": {"pages": [{"picture": "Story/BurningLibrary", "text": "a"},
                   {"picture": "Story/Nowhere", "text": "b"}], "end": "LoadGame"}}})",
               "block \"castle\": page 2: unknown picture \"Story/Nowhere\""},
        Broken{"NoText",
               R"({"blocks": {"towers": {"pages": [{"picture": "Story/Gate"}], "end": "LoadGame"}}})",
               "block \"towers\": page 1: has no text"},
        Broken{"NoEnding", R"({"blocks": {"forest": {"pages": [{"picture": "Story/Gate", "text": "a"}]}}})",
               "block \"forest\": has no ending"},
        Broken{
            "UnknownEnding",
            R"({"blocks": {"forest": {"pages": [{"picture": "Story/Gate", "text": "a"}], "end": "Dance"}}})",
            "block \"forest\": ends with \"Dance\", which is none of the calls the game offers "
            "(SwitchFromStoryToMap, LoadGame)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoryFile, AMissingFileIsRefusedByName) {
    testsupport::TempDir dir("stories");
    const std::string path = (dir / "stories.json").string();
    EXPECT_THROW(StoryScript::Load(path, kCalls), StoryError);
    std::ofstream(path) << kTwoBlocks;
    // The load above fails before any picture matters. This one reads real pages, so the art picks
    // must be there first.
    testsupport::Harness harness;
    EXPECT_EQ(StoryScript::Load(path, kCalls).blocks().size(), 2u);
}

// The game's own story: the prologue, the expansion and the ten locations' blocks, each a few
// pages long; the map's stories return to the map, the locations' lead into their visits.
TEST(ShippedStory, TellsEveryBlockTheMenuAsksFor) {
    testsupport::Harness harness;
    // The path is made by joining adjacent literals, so the build must define MURKDELVE_SOURCE_DIR
    // as a quoted string.
    const StoryScript script = StoryScript::Load(MURKDELVE_SOURCE_DIR "/content/stories.json", kCalls);
    for (const char* name : {"Prologue", "expansion"}) {
        const StoryBlock* b = script.Find(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->ending, "SwitchFromStoryToMap") << name;
        EXPECT_GE(b->pages.size(), 3u) << name;
    }
    for (const char* name : {"Ravenless", "unkept", "oldshoes", "windmill", "ininn", "trollbridge", "towers",
                             "lighthouse", "forest", "castle"}) {
        const StoryBlock* b = script.Find(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->ending, "LoadGame") << name;
        EXPECT_GE(b->pages.size(), 3u) << name;
        // The size is in bytes, so text with letters outside ASCII reaches 260 sooner than its
        // character count suggests.
        for (const StoryPage& p : b->pages)
            EXPECT_LE(p.text.size(), 260u) << name << ": a page to read at a glance";
    }
    // The two blocks and ten blocks named above make 12, so a block added to the content without
    // being listed here fails the test.
    EXPECT_EQ(script.blocks().size(), 12u);
}

}  // namespace
}  // namespace clients
