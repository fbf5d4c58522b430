/*
 * Checks the battle result screen: its nine lines, the blood picture, the experience bar, the
 * reason for a loss and the flag that offers an advert. A test sets the player's counters, then
 * calls Initialise with the winner and the result, then Show. The counters come first because the
 * creature count and the advert offer are worked out from them. The advert service is the rig's
 * fake, whose ready switch a test can turn between the offer and the press. Flag, bar and strip
 * move over time, so their end positions are read after advancing the harness clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "VisitRig.h"
#include "game/core/GameResult.h"
#include "game/game_scene/WinLooseHandler.h"
#include "support/Harness.h"

namespace {

using battletest::VisitRig;
using game::E_Equipment;
using game::E_PlayerType;

class WinLooseHandlerTest : public ::testing::Test {
  protected:
    testsupport::Harness h;
    VisitRig rig{h.scene(), false};
    game::WinLooseHandler* w = rig.result;

    // All nine labels are compared together, so a line left over from an earlier result shows up
    // as a difference.
    std::vector<std::string> Lines() const {
        return {w->text1->text, w->text2->text, w->text3->text, w->text4->text, w->text5->text,
                w->text6->text, w->text7->text, w->text8->text, w->text9->text};
    }
    // Both levels stay at 1, even where the experience passes the level size, so the cases differ
    // in their experience figures alone.
    static game::GameResult Result(int before, int base, int bonus, int toLevel) {
        game::GameResult gr{};
        gr.levelBefore = 1;
        gr.levelNow = 1;
        gr.xpBefore = before;
        gr.xpRecievedBase = base;
        gr.xpRecievedBonus = bonus;
        gr.xpToLevelUp = toLevel;
        return gr;
    }
    // A won battle as the controller reports it: the counters already include it.
    void Win(int slain, const game::GameResult& gr) {
        rig.pp->enemiesSlain = slain;
        rig.pp->enemiesEncountered = slain;
        w->Initialise(E_PlayerType::Player, gr);
        w->Show();
    }
    // Encountered minus slain is the number of losses so far: Loss(1, 0) is the first. The result
    // is all zeros, as the loss screen shows no bar.
    void Loss(int encountered, int slain) {
        rig.pp->enemiesEncountered = encountered;
        rig.pp->enemiesSlain = slain;
        w->Initialise(E_PlayerType::Enemy, game::GameResult{});
        w->Show();
    }
};

TEST_F(WinLooseHandlerTest, LossReadsTheNineLinesWithoutTheBar) {
    Loss(1, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"The Vile", "creature won", "", "YOU BARELY MADE IT",
                                                 "OUT ALIVE...", "Grab your courage,", "your witts",
                                                 "and slaughter this", "BEAST!!!"}));
    EXPECT_FALSE(w->progressBar->activeSelf());
    EXPECT_TRUE(h.HasLogLine("Enemy WON"));
    // The fake starts out not ready, which is the False in this line.
    EXPECT_TRUE(h.HasLogLine("Is ad ready? : False"));
    EXPECT_EQ(w->bloodSplatterBig->bloodImage->sprite, w->looseBloodSplatter);
    // The size is set along with the sprite, because the loss and win pictures share the width of
    // 1080 but differ in height.
    EXPECT_EQ(w->bloodSplatterBig->bloodImage->gameObject()->rectTransform()->sizeDelta,
              (engine::Vec2{1080, 1351.5f}));
    EXPECT_EQ(w->bloodSplatterBig->bloodImage->gameObject()->rectTransform()->anchoredPosition,
              (engine::Vec2{0, -230}));
    EXPECT_EQ(w->cg->alpha, 1);
}

TEST_F(WinLooseHandlerTest, WinReadsScoreBonusAndCreatureCount) {
    struct Case {
        int slain;
        const char* line3;
    };
    for (const Case c : {Case{1, "1 creature"}, Case{2, "2 creatures"}, Case{17, "17 creatures"}}) {
        // The score line shows the base of 180 alone and the bonus of 42 has its own line; they
        // are not added up to 222.
        Win(c.slain, Result(100, 180, 42, 1000));
        EXPECT_EQ(Lines(),
                  (std::vector<std::string>{"You", "slayed", c.line3, "            SCORE: 180",
                                            "Battle bonus: +42", "Let the", "onslaught", "continue", ""}));
    }
    EXPECT_TRUE(w->progressBar->activeSelf());
    EXPECT_TRUE(h.HasLogLine("Player WON"));
    EXPECT_EQ(w->bloodSplatterBig->bloodImage->sprite, w->winBloodSplatter);
    EXPECT_EQ(w->bloodSplatterBig->bloodImage->gameObject()->rectTransform()->sizeDelta,
              (engine::Vec2{1080, 1238}));
}

// The line on why a battle was lost shows after a loss only; a win after it leaves it empty.
TEST_F(WinLooseHandlerTest, TheLossReasonLineShowsAfterALossOnly) {
    // The test does not clear this before the win, so the empty line after it has to come from the
    // handler.
    w->lossReason = "Its blow of 2 took the last of your health.";
    Loss(1, 0);
    EXPECT_EQ(w->reasonText->text, "Its blow of 2 took the last of your health.");
    Win(1, Result(100, 180, 42, 1000));
    EXPECT_EQ(w->reasonText->text, "");
}

TEST_F(WinLooseHandlerTest, ExperienceBarRunsFromOldToNewAndStopsAtFull) {
    struct Case {
        game::GameResult gr;
        // Lengths on a bar that is 680 when full. base is xpBefore / xpToLevelUp * 680, so 250 of
        // 1000 gives 170. final adds the base and bonus experience first: 900 + 300 + 200 of 1000
        // gives 952. shown is what is drawn in the end, held at 680.
        float base, final, shown;
    };
    const Case cases[] = {
        {Result(250, 150, 100, 1000), 170, 340, 340},  // a quarter to a half of 680
        {Result(900, 300, 200, 1000), 612, 952, 680},  // a level-up fills the bar and stops
        {Result(0, 0, 0, 4000), 0, 0, 0},
        {Result(0, 0, 0, 0), 0, 0, 0},  // no level size: an empty bar, not NaN
    };
    for (const Case& c : cases) {
        Win(1, c.gr);
        EXPECT_FLOAT_EQ(w->progressBarBaseLen, c.base);
        EXPECT_FLOAT_EQ(w->progressBarFinalLen, c.final);
        h.Frame();
        // The bar must start from the old length, not grow from zero; the 0.01 allows for
        // rounding.
        EXPECT_GE(w->progressBarRT->sizeDelta.x, c.base - 0.01f);
        h.Advance(1.2f);
        EXPECT_FLOAT_EQ(w->progressBarRT->sizeDelta.x, c.shown);
        EXPECT_EQ(w->progressBarRT->sizeDelta.y, 30);
    }
}

TEST_F(WinLooseHandlerTest, AdvertOffersFollowWinsLossesAndLevels) {
    struct Case {
        const char* what;
        bool win;
        int encountered, slain;
        int weapon, shield;
        std::array<int, 4> stock;
        bool ready;
        E_Equipment offer;
        const char* verb;
    };
    // Wins 3 and 6 bring an offer and win 2 does not; losses count as encountered minus slain, so
    // 5 - 2 = 3 brings one and 3 - 1 = 2 does not. A level of 129 can still be raised, 130 is the
    // cap. With the blade capped, an empty slot in the stock is offered instead, here the second
    // one, Shuffle.
    const Case cases[] = {
        {"third win offers the blade", true, 3, 3, 129, 0, {1, 1, 1, 1}, true, E_Equipment::Sword, "sharpen"},
        {"second win offers nothing", true, 2, 2, 0, 0, {1, 1, 1, 1}, true, E_Equipment::None, ""},
        {"no advert ready, no offer", true, 3, 3, 0, 0, {1, 1, 1, 1}, false, E_Equipment::None, ""},
        {"capped blade offers a missing spell",
         true,
         6,
         6,
         130,
         0,
         {1, 0, 1, 1},
         true,
         E_Equipment::Shuffle,
         "acquire"},
        {"everything held and capped: nothing",
         true,
         3,
         3,
         130,
         130,
         {1, 1, 1, 1},
         true,
         E_Equipment::None,
         ""},
        {"third loss offers the shield",
         false,
         5,
         2,
         0,
         7,
         {1, 1, 1, 1},
         true,
         E_Equipment::Shield,
         "bolster"},
        {"losses are counted, not battles", false, 3, 1, 0, 7, {1, 1, 1, 1}, true, E_Equipment::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.pp->weaponLevel = c.weapon;
        rig.pp->shieldLevel = c.shield;
        rig.pp->actions = c.stock;
        rig.ads.ready = c.ready;
        rig.pp->enemiesEncountered = c.encountered;
        rig.pp->enemiesSlain = c.slain;
        // Cleared by hand, so that a true left by the case before cannot decide this one's check.
        w->flagShown = false;
        w->Initialise(c.win ? E_PlayerType::Player : E_PlayerType::Enemy, Result(0, 10, 0, 1000));
        w->Show();
        EXPECT_EQ(w->adReward, c.offer);
        EXPECT_EQ(w->flagShown, c.offer != E_Equipment::None);
        if (c.offer != E_Equipment::None) {
            EXPECT_EQ(w->adFlagText2->text, c.verb);
        }
        w->Hide();
        // Lets the closing movement run out before the next case uses the same screen.
        h.Advance(1.2f);
    }
}

TEST_F(WinLooseHandlerTest, FlagFliesInAndPressingItPlaysTheAdvertIfStillReady) {
    rig.ads.ready = true;
    Win(3, Result(0, 10, 0, 1000));
    // Show decides on the offer at once, but the flag's flight comes later, so it is still at its
    // starting place.
    EXPECT_EQ(w->adFlag->anchoredPosition, w->adFlagOrigPos);
    h.Advance(1.5f);
    EXPECT_NEAR(w->adFlag->anchoredPosition.x, w->adFlagFinalPos.x, 0.5);
    EXPECT_NEAR(w->adFlag->anchoredPosition.y, w->adFlagFinalPos.y, 0.5);
    EXPECT_EQ(w->adFlagText->text, "blade");
    EXPECT_EQ(w->adFlagText3->text, "your");

    rig.ads.ready = false;  // unloaded meanwhile
    // Readiness is asked again at the press. With the advert gone, nothing plays and the flag
    // flies back.
    w->ShowAd();
    h.Advance(1.2f);
    EXPECT_EQ(w->adFlag->anchoredPosition, w->adFlagOrigPos);
    EXPECT_EQ(rig.ads.shown, 0);
    // Still set although the flag has gone back, unlike after HideFlag, which clears it. The next
    // press can therefore still play the advert.
    EXPECT_TRUE(w->flagShown);

    rig.ads.ready = true;
    w->ShowAd();
    EXPECT_EQ(rig.ads.shown, 1);
    // The reward handed to the advert service is the one offered on the flag, the blade of a third
    // win.
    EXPECT_EQ(rig.ads.lastReward, E_Equipment::Sword);
}

TEST_F(WinLooseHandlerTest, AdvertClosingRecallsTheFlagFromWhereItIs) {
    rig.ads.ready = true;
    Win(3, Result(0, 10, 0, 1000));
    h.Advance(0.1f);
    // HideFlag must also stop the flight still to come: 1.5 s is long enough for the flag to
    // arrive in the test above.
    w->HideFlag();  // before it flew: it stays at rest
    h.Advance(1.5f);
    EXPECT_EQ(w->adFlag->anchoredPosition, w->adFlagOrigPos);
    EXPECT_FALSE(w->flagShown);
}

TEST_F(WinLooseHandlerTest, HideClosesTheStripAndTheScreen) {
    Loss(1, 0);
    h.Advance(0.2f);
    EXPECT_EQ(rig.strip->rt->sizeDelta, (engine::Vec2{1080, 1400}));
    w->Hide();
    // Presses pass through at once, before the strip has finished closing.
    EXPECT_FALSE(w->cg->blocksRaycasts);
    h.Advance(0.2f);
    EXPECT_EQ(rig.strip->rt->sizeDelta, (engine::Vec2{0, 1400}));
    // With its pivot at x = 1 the strip shrinks towards its right edge.
    EXPECT_EQ(rig.strip->rt->pivot, (engine::Vec2{1, 0.5f}));
    EXPECT_EQ(w->cg->alpha, 0);
}

}  // namespace
