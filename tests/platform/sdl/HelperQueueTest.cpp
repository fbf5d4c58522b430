#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdl/HelperQueue.h"

namespace {

using platform::HelperQueue;

// A gate a job waits at until the test opens it, so the helper thread is held inside a job.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false, reached = false;
    void Wait() {
        std::unique_lock<std::mutex> lock(m);
        reached = true;
        cv.notify_all();
        cv.wait(lock, [this] { return open; });
    }
    void AwaitReached() {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [this] { return reached; });
    }
    // Whether a job reached the gate within a long while (a queue that never starts it fails
    // rather than hangs).
    bool Reached() {
        std::unique_lock<std::mutex> lock(m);
        return cv.wait_for(lock, std::chrono::seconds(60), [this] { return reached; });
    }
    void Open() {
        std::lock_guard<std::mutex> lock(m);
        open = true;
        cv.notify_all();
    }
};

// A job withdrawn before its turn is never done.
TEST(HelperQueueTest, JobsRunInOrderAndOneWantedBeforeItsTurnRunsOnTheThreadThatWantsIt) {
    HelperQueue queue;
    Gate gate;
    std::mutex m;
    std::vector<int> order;
    std::thread::id laterRanOn;
    auto note = [&](int i) {
        std::lock_guard<std::mutex> lock(m);
        order.push_back(i);
    };
    HelperQueue::Ticket first = queue.Add([&] {
        gate.Wait();
        note(1);
    });
    HelperQueue::Ticket second = queue.Add([&] { note(2); });
    HelperQueue::Ticket third = queue.Add([&] {
        laterRanOn = std::this_thread::get_id();
        note(3);
    });
    HelperQueue::Ticket withdrawn = queue.Add([&] { note(4); });
    gate.AwaitReached();
    EXPECT_EQ(queue.waiting(), 3);
    EXPECT_FALSE(queue.Done(first));
    EXPECT_FALSE(queue.Withdraw(first)) << "it runs already";
    EXPECT_TRUE(queue.Withdraw(withdrawn));
    EXPECT_EQ(queue.waiting(), 2);
    queue.Finish(third);  // its turn has not come: done here, not behind the held job
    EXPECT_EQ(laterRanOn, std::this_thread::get_id());
    EXPECT_TRUE(queue.Done(third));
    EXPECT_EQ(queue.waiting(), 1);
    gate.Open();
    queue.Finish(first);
    queue.Finish(second);
    queue.Finish(queue.Add([] {}));
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
}

// With two threads a job held up does not keep the next from starting on the other thread; the
// jobs given after both wait their turn.
TEST(HelperQueueTest, TwoThreadsRunTwoJobsAtOnce) {
    HelperQueue queue(2);
    Gate first, second;
    std::thread::id firstOn, secondOn;
    HelperQueue::Ticket a = queue.Add([&] {
        firstOn = std::this_thread::get_id();
        first.Wait();
    });
    HelperQueue::Ticket b = queue.Add([&] {
        secondOn = std::this_thread::get_id();
        second.Wait();
    });
    bool third = false;
    HelperQueue::Ticket c = queue.Add([&] { third = true; });
    ASSERT_TRUE(first.Reached());
    ASSERT_TRUE(second.Reached()) << "the second job waits behind the first";
    EXPECT_NE(firstOn, secondOn);
    EXPECT_NE(secondOn, std::this_thread::get_id());
    EXPECT_EQ(queue.waiting(), 1);
    EXPECT_FALSE(queue.Done(c));
    first.Open();
    second.Open();
    queue.Finish(a);
    queue.Finish(b);
    queue.Finish(c);
    EXPECT_TRUE(third);
}

// Rows shared out are each done once, with several callers at once; a caller whose helper is held
// inside another job does all of its rows itself rather than wait.
TEST(HelperQueueTest, SharedRowsAreEachDoneOnceAndNeverWaitBehindAHeldJob) {
    HelperQueue queue(1);
    Gate gate;
    HelperQueue::Ticket held = queue.Add([&] { gate.Wait(); });
    ASSERT_TRUE(gate.Reached());
    std::vector<int> rows(1000, 0);
    auto count = [&rows](int first, int last) {
        for (int y = first; y < last; ++y) ++rows[static_cast<std::size_t>(y)];
    };
    queue.Share(0, 1000, 64, count);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), 1), 1000) << "done here, though the helper is held";
    EXPECT_EQ(queue.waiting(), 0);
    gate.Open();
    queue.Finish(held);

    rows.assign(5000, 0);
    std::thread other([&] { queue.Share(0, 2500, 7, count); });
    queue.Share(2500, 5000, 7, count);
    other.join();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), 1), 5000);
    queue.Share(10, 10, 7, count);  // no rows: nothing to do
    EXPECT_EQ(std::count(rows.begin(), rows.end(), 1), 5000);
}

struct AbandonCase {
    const char* name;
    int held;  // 0: the job waits its turn, 1: it is running, 2: it has ended
};

class HelperQueueAbandon : public testing::TestWithParam<AbandonCase> {};

// A job let go is never done if it had not started, and what it did is undone once it ends if
// it had (at once if it had ended already), without the caller waiting for it.
TEST_P(HelperQueueAbandon, UndoesWhatTheJobDidOrKeepsItFromRunning) {
    const int held = GetParam().held;
    HelperQueue queue;
    std::mutex m;
    std::condition_variable undoneCv;
    int made = 0, undone = 0;
    auto undo = [&] {
        std::lock_guard<std::mutex> lock(m);
        ++undone;
        undoneCv.notify_all();
    };
    Gate gate;
    HelperQueue::Ticket job;
    if (held == 0) {
        HelperQueue::Ticket blocker = queue.Add([&] { gate.Wait(); });
        job = queue.Add([&] {
            std::lock_guard<std::mutex> lock(m);
            ++made;
        });
        gate.AwaitReached();
        queue.Abandon(job, undo);
        EXPECT_TRUE(queue.Done(job));
        EXPECT_EQ(queue.waiting(), 0);
        gate.Open();
        queue.Finish(blocker);
    } else {
        job = queue.Add([&] {
            if (held == 1) gate.Wait();
            std::lock_guard<std::mutex> lock(m);
            ++made;
        });
        if (held == 1) gate.AwaitReached();
        if (held == 2) queue.Finish(job);
        queue.Abandon(job, undo);
        if (held == 1) {
            {
                std::lock_guard<std::mutex> lock(m);
                EXPECT_EQ(undone, 0) << "not undone while it still runs";
            }
            gate.Open();
        }
        std::unique_lock<std::mutex> lock(m);
        undoneCv.wait(lock, [&] { return undone > 0; });
    }
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(made, held == 0 ? 0 : 1);
    EXPECT_EQ(undone, held == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, HelperQueueAbandon,
                         testing::Values(AbandonCase{"Waiting", 0}, AbandonCase{"Running", 1},
                                         AbandonCase{"Ended", 2}),
                         [](const testing::TestParamInfo<AbandonCase>& info) { return info.param.name; });

}  // namespace
