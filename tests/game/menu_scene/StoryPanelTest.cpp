/*
 * Drives a StoryPanel from a real LocalStoryRunner over a two-page script and checks what the
 * player would see. ExecuteBlock starts the block, the runner shows its pages on the panel as its
 * view, and taps or a skip on the panel lead back to the runner until the block's end call raises
 * `ended`. Text grows with the harness's clock, so the tests step time or frames to catch it half
 * written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "clients/story/LocalStoryRunner.h"
#include "clients/story/StoryScript.h"
#include "engine/core/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu_scene/StoryPanel.h"
#include "support/Harness.h"

namespace game {
namespace {

// Two pages; the second has typographic quotes, three bytes each.
constexpr const char* kStory = R"({"blocks": {"Prologue": {"pages": [
  {"picture": "Story/BurningLibrary", "text": "The library burned."},
  {"picture": "Story/LostMap", "text": "\u2018Maps\u2019, he said."}], "end": "SwitchFromStoryToMap"}}})";

class StoryPage : public ::testing::Test {
  protected:
    // The runner outlives the panel, which lets go of it when the harness unloads the scene; it is
    // made once the harness has loaded the art picks its pictures are checked against.
    std::unique_ptr<clients::LocalStoryRunner> story;
    testsupport::Harness h;
    StoryPanel* panel = nullptr;
    // Counts runs of the block's end call, so an end that fires twice is caught as well as one
    // that never fires.
    int ended = 0;

    // The call name stands in three places that must agree: the script's "end", the list given to
    // FromJsonText and the handler's key. The panel's parts are all set before SetView gives the
    // panel to the runner.
    void SetUp() override {
        story = std::make_unique<clients::LocalStoryRunner>(
            clients::StoryScript::FromJsonText(kStory, "story.json", {"SwitchFromStoryToMap"}));
        clients::LocalStoryRunner& runner = *story;
        engine::GameObject* o = engine::GameObject::Create("Story");
        panel = o->AddComponent<StoryPanel>();
        panel->runner = &runner;
        panel->group = o->AddComponent<engine::CanvasGroup>();
        panel->picture = engine::GameObject::Create("Picture", o)->AddComponent<engine::Image>();
        panel->pageText = engine::GameObject::Create("Text", o)->AddComponent<engine::Text>();
        panel->pageNumber = engine::GameObject::Create("Number", o)->AddComponent<engine::Text>();
        panel->continueHint = engine::GameObject::Create("Hint", o);
        runner.SetView(panel);
        runner.SetCallHandler("SwitchFromStoryToMap", [this] { ++ended; });
    }
    const std::string& Shown() const { return panel->pageText->text; }
    clients::LocalStoryRunner& runner() { return *story; }
};

TEST_F(StoryPage, TheTextAppearsAtAReadingPace) {
    runner().ExecuteBlock("Prologue");
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->group->alpha, 1);
    EXPECT_TRUE(panel->group->blocksRaycasts);
    EXPECT_EQ(panel->picture->sprite, engine::Resources::LoadSprite("Story/BurningLibrary"));
    EXPECT_EQ(panel->pageNumber->text, "1 / 2");
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(panel->continueHint->activeSelf());
    h.Advance(0.25f);  // 40 letters a second: about ten
    // A quarter of a second at 40 letters a second is ten letters; one either way is allowed for
    // where the frames fall.
    EXPECT_GE(Shown().size(), 9u);
    EXPECT_LE(Shown().size(), 11u);
    EXPECT_EQ(std::string("The library burned.").compare(0, Shown().size(), Shown()), 0);
    // 0.75 s in all is time for 30 letters, more than the sentence's 19, so the page is complete
    // and the hint comes on.
    h.Advance(0.5f);
    EXPECT_EQ(Shown(), "The library burned.");
    EXPECT_TRUE(panel->continueHint->activeSelf());
}

TEST_F(StoryPage, ATapFinishesThePageThenTurnsIt) {
    runner().ExecuteBlock("Prologue");
    // These few frames leave the page partly written, so the first tap has text to complete and
    // the page index must stay 0.
    h.Frames(3);
    panel->Tap();
    EXPECT_EQ(Shown(), "The library burned.");
    EXPECT_EQ(runner().pageIndex(), 0);
    panel->Tap();
    EXPECT_EQ(runner().pageIndex(), 1);
    EXPECT_EQ(panel->pageNumber->text, "2 / 2");
    EXPECT_EQ(Shown(), "");
    // The first of these two taps completes page two and the second ends the story, which closes
    // the panel and lets touches through again.
    panel->Tap();
    panel->Tap();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(panel->group->alpha, 0);
    EXPECT_FALSE(panel->group->blocksRaycasts);
    panel->Tap();
    EXPECT_EQ(ended, 1);
}

TEST_F(StoryPage, SkipEndsTheStoryAtOnce) {
    runner().ExecuteBlock("Prologue");
    // A skip from page one still runs the block's end call, so whatever that call starts is not
    // lost.
    panel->SkipStory();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(runner().IsRunning());
    EXPECT_FALSE(panel->isOpen());
}

TEST_F(StoryPage, ALetterOfSeveralBytesIsNeverCut) {
    runner().ExecuteBlock("Prologue");
    // One tap completes page one and the next turns to page two, the one with the quotes.
    panel->Tap();
    panel->Tap();
    const std::string full = panel->fullText();
    ASSERT_EQ(full, "\xE2\x80\x98Maps\xE2\x80\x99, he said.");
    std::vector<std::string> seen;
    while (!panel->pageComplete()) {
        h.Frame();
        // Several frames can pass between two letters, so only a changed text is recorded.
        if (seen.empty() || seen.back() != Shown()) seen.push_back(Shown());
    }
    for (const std::string& s : seen) {
        ASSERT_LE(s.size(), full.size());
        EXPECT_EQ(full.compare(0, s.size(), s), 0);
        // A prefix never ends inside a letter: the byte after it starts one.
        if (s.size() < full.size()) {
            // UTF-8 continuation bytes have the form 10xxxxxx, which masked with C0 gives 80; any
            // other value marks the start of a letter.
            EXPECT_NE(static_cast<unsigned char>(full[s.size()]) & 0xC0, 0x80) << s;
        }
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), "\xE2\x80\x98"), seen.end()) << "the quote comes whole";
}

TEST_F(StoryPage, APanelThatGoesAwayLeavesTheRunnerWithoutAView) {
    runner().ExecuteBlock("Prologue");
    panel->gameObject()->Destroy();
    // The runner is asked one frame after Destroy, by when the panel must have let go of it and
    // the block must have stopped.
    h.Frame();
    EXPECT_FALSE(runner().IsRunning());
    runner().ExecuteBlock("Prologue");  // no view: over at once, nothing shown on the dead panel
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace game
