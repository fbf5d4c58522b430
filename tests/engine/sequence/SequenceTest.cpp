/*
 * Checks on which frame a component's coroutines resume and what ends them. StartSequence runs a
 * sequence at once up to its first wait; after that it moves on only as the harness runs frames.
 * Waiter notes the frame number of each step and Ticker counts steps through a pointer, so the
 * tests start sequences, run a fixed number of frames and compare the records.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/sequence/Sequence.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;

// Records the frame at which each step of its sequences runs.
struct Waiter : engine::Component {
    std::vector<long long> marks;
    void Mark() { marks.push_back(engine::Time::frameCount()); }

    engine::Sequence WaitSeconds(float s) {
        Mark();
        co_await engine::Seconds(s);
        Mark();
    }
    engine::Sequence Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await engine::NextFrame{};
            Mark();
        }
    }
    engine::Sequence Forever() {
        for (;;) {
            co_await engine::NextFrame{};
            Mark();
        }
    }
};

struct SequenceTest : ::testing::Test {
    // Members are initialised in order of declaration, so the harness has to stay above w, whose
    // initialiser already creates an object.
    testsupport::Harness h;
    Waiter* w = GameObject::Create("w")->AddComponent<Waiter>();
};

TEST_F(SequenceTest, SecondsResumeOnTheFrameTheTimeIsFullCountedInFrames) {
    struct Case {
        float seconds;
        long long frames;
    };
    // At 60 frames a second 0.4 s is 24 frames. 3 * 0.4f lies slightly above 1.2 in float, yet it
    // must take 72 frames and not 73. A wait of 0 s, or of 0.01 s (0.6 of a frame), still takes
    // one frame.
    for (const Case c : {Case{1.f, 60}, Case{0.4f, 24}, Case{3 * 0.4f, 72}, Case{0.f, 1}, Case{0.01f, 1}}) {
        w->marks.clear();
        const long long begun = engine::Time::frameCount();
        w->StartSequence(w->WaitSeconds(c.seconds));
        ASSERT_EQ(w->marks.size(), 1u) << "runs at once up to its first wait";
        // Stops one frame short, after 23 frames for 0.4 s and after none for the one-frame waits,
        // so that an early resume shows up before the frame that is due.
        h.Frames(static_cast<int>(c.frames) - 1);
        EXPECT_EQ(w->marks.size(), 1u) << c.seconds << " s resumed early";
        h.Frame();
        ASSERT_EQ(w->marks.size(), 2u) << c.seconds << " s not resumed in time";
        EXPECT_EQ(w->marks[1] - begun, c.frames) << c.seconds;
    }
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrameAfterTheUpdates) {
    w->StartSequence(w->Frames(3));
    const long long begun = engine::Time::frameCount();
    // Two frames more than the sequence has steps, to show that a finished one adds no further
    // marks.
    h.Frames(5);
    EXPECT_EQ(w->marks, (std::vector<long long>{begun + 1, begun + 2, begun + 3}));
}

TEST_F(SequenceTest, StoppedSequencesNeverResume) {
    const auto one = w->StartSequence(w->Forever());
    const auto two = w->StartSequence(w->Forever());
    h.Frame();
    // Both sequences write to the same marks, so a frame adds one mark for each that still runs:
    // two here, then one more once the first is stopped.
    EXPECT_EQ(w->marks.size(), 2u);
    EXPECT_TRUE(w->IsSequenceRunning(one));
    w->StopSequence(one);
    EXPECT_FALSE(w->IsSequenceRunning(one));
    h.Frame();
    EXPECT_EQ(w->marks.size(), 3u);
    w->StopAllSequences();
    EXPECT_FALSE(w->IsSequenceRunning(two));
    h.Frames(2);
    EXPECT_EQ(w->marks.size(), 3u);
}

// Counts its steps outside itself, so the count can be read after the component is gone.
struct Ticker : engine::Component {
    int* ticks;
    explicit Ticker(int* t) : ticks(t) {}
    engine::Sequence Forever() {
        for (;;) {
            co_await engine::NextFrame{};
            ++*ticks;
        }
    }
    engine::Sequence EndsItself() {
        co_await engine::NextFrame{};
        ++*ticks;
        gameObject()->Destroy();
        // The object was destroyed in this step, so the sequence must end at this wait. A count of
        // 2 would mean it had resumed.
        co_await engine::NextFrame{};
        ++*ticks;
    }
};

TEST_F(SequenceTest, DestroyingOrSwitchingOffTheObjectStopsItsSequences) {
    for (bool destroy : {true, false}) {
        int ticks = 0;
        GameObject* o = GameObject::Create("o");
        // The sequence runs on the child while its parent is destroyed or switched off, so the
        // stop has to reach down the hierarchy.
        GameObject* child = GameObject::Create("child", o);
        auto* t = child->AddComponent<Ticker>(&ticks);
        t->StartSequence(t->Forever());
        h.Frame();
        ASSERT_EQ(ticks, 1);
        if (destroy)
            o->Destroy();
        else
            o->SetActive(false);
        h.Frames(2);
        EXPECT_EQ(ticks, 1) << "destroy " << destroy;
        if (!destroy) {
            o->SetActive(true);
            h.Frames(2);
            EXPECT_EQ(ticks, 1) << "switching on again does not restart it";
        }
    }
}

TEST_F(SequenceTest, ASequenceMayDestroyItsOwnObject) {
    int ticks = 0;
    auto* t = GameObject::Create("t")->AddComponent<Ticker>(&ticks);
    t->StartSequence(t->EndsItself());
    h.Frames(3);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(h.scene().Find("t"), nullptr);
}

}  // namespace
