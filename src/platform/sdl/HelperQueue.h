#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// Jobs done on helper threads, started in the order they were given, for work that a frame to come
// will want (pictures of a screen not shown yet). With more than one thread a long job (a whole
// screen's backdrop) does not hold up those queued after it. A job wanted before its turn is done
// at once by the thread that wants it, so a frame never waits behind the jobs queued before its
// own. Without threads (the browser build) a job is done when it is wanted.
class HelperQueue {
  public:
    struct Job;
    using Ticket = std::shared_ptr<Job>;

    // `threads` helper threads (at least one), started as the first jobs come.
    explicit HelperQueue(int threads = 1) : threadCount_(threads < 1 ? 1 : threads) {}
    // Jobs not started are not done.
    ~HelperQueue();
    HelperQueue(const HelperQueue&) = delete;
    HelperQueue& operator=(const HelperQueue&) = delete;

    Ticket Add(std::function<void()> work);
    // Returns once the job is done: done here if it has not started, else waited for.
    void Finish(const Ticket& job);
    // Takes the job off the queue if it has not started: true when it has not (it is never done
    // then), false when it runs or has ended.
    bool Withdraw(const Ticket& job);
    // Lets the job go without waiting: taken off the queue if it has not started; else
    // `discard` undoes what it did, once it has ended (at once, if it has).
    void Abandon(const Ticket& job, std::function<void()> discard);
    // Runs job(first, last) over the rows [begin, end) cut into blocks of `blockRows`, on the helpers
    // and on the caller's thread, and returns when every block is done. The helpers take blocks
    // from the top, the caller from the bottom: it never waits behind jobs queued before its own
    // for longer than a block it left them takes.
    void Share(int begin, int end, int blockRows, const std::function<void(int, int)>& job);
    // Whether the job has ended (never waits).
    bool Done(const Ticket& job) const;
    // Jobs given and not started yet.
    int waiting() const;

  private:
    void Serve();

    mutable std::mutex mutex_;
    std::condition_variable wake_, ended_;
    std::deque<Ticket> queue_;
    std::vector<std::thread> threads_;
    int threadCount_ = 1;
    bool stop_ = false;
};

struct HelperQueue::Job {
    enum class State { Waiting, Running, Done };
    std::function<void()> work;
    std::function<void()> discard;  // set when it was let go while it ran
    State state = State::Waiting;
};

}  // namespace platform
