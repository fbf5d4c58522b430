/*
 * Runs jobs on helper threads, first come first served, and lets the asking thread run, withdraw
 * or let go of a job. A job's state changes only under the one mutex, while its work runs
 * unlocked. Finish, Withdraw and Abandon act on that state, so no work runs twice.
 */
#include "platform/sdl/HelperQueue.h"

#include <algorithm>

namespace platform {

HelperQueue::~HelperQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // A job under way ends first (and is discarded if it was let go).
    for (std::thread& t : threads_) t.join();
}

HelperQueue::Ticket HelperQueue::Add(std::function<void()> work) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(job);
#ifndef __EMSCRIPTEN__
    // The threads start one a job, up to their number.
    if (static_cast<int>(threads_.size()) < threadCount_) threads_.emplace_back([this] { Serve(); });
#endif
    wake_.notify_one();
    return job;
}

void HelperQueue::Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        Ticket job = std::move(queue_.front());
        queue_.pop_front();
        // Marked before the lock is released, so that a Finish arriving now waits instead of
        // running the work a second time.
        job->state = Job::State::Running;
        lock.unlock();
        job->work();
        lock.lock();
        job->state = Job::State::Done;
        // Taken under the same lock that sets Done: an Abandon before this leaves its discard
        // here, a later one runs its own.
        std::function<void()> discard = std::move(job->discard);
        ended_.notify_all();
        if (discard) {
            lock.unlock();
            discard();
            lock.lock();
        }
    }
}

void HelperQueue::Finish(const Ticket& job) {
    if (!job) return;
    std::unique_lock<std::mutex> lock(mutex_);
    // A job still queued is run by the caller itself, so this ends even when the helpers are busy
    // or there are none.
    if (job->state == Job::State::Waiting) {
        queue_.erase(std::remove(queue_.begin(), queue_.end(), job), queue_.end());
        job->state = Job::State::Running;
        lock.unlock();
        job->work();
        lock.lock();
        job->state = Job::State::Done;
        return;
    }
    ended_.wait(lock, [&] { return job->state == Job::State::Done; });
}

void HelperQueue::Share(int begin, int end, int blockRows, const std::function<void(int, int)>& job) {
    if (end <= begin) return;
    const int block = std::max(blockRows, 1);
    if (end - begin <= block) {
        job(begin, end);
        return;
    }
    std::vector<Ticket> blocks;
    // Rows 0 to 100 in blocks of 40 give 0-40, 40-80 and 80-100. The blocks hold `job` by
    // reference, so all must finish before returning.
    for (int first = begin; first < end; first += block)
        blocks.push_back(Add([&job, first, last = std::min(end, first + block)] { job(first, last); }));
    // Helpers take blocks from the front, so the caller works from the back to meet them.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) Finish(*it);
}

// True means the work will never run; false leaves a running or ended job as it was.
bool HelperQueue::Withdraw(const Ticket& job) {
    if (!job) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (job->state != Job::State::Waiting) return false;
    queue_.erase(std::remove(queue_.begin(), queue_.end(), job), queue_.end());
    job->state = Job::State::Done;
    return true;
}

void HelperQueue::Abandon(const Ticket& job, std::function<void()> discard) {
    if (!job) return;
    std::unique_lock<std::mutex> lock(mutex_);
    switch (job->state) {
        case Job::State::Waiting:
            queue_.erase(std::remove(queue_.begin(), queue_.end(), job), queue_.end());
            job->state = Job::State::Done;
            return;
        case Job::State::Running:
            job->discard = std::move(discard);
            return;
        case Job::State::Done:
            break;
    }
    // Unlocked first, so that `discard` may use this queue without deadlock.
    lock.unlock();
    if (discard) discard();
}

bool HelperQueue::Done(const Ticket& job) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !job || job->state == Job::State::Done;
}

int HelperQueue::waiting() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(queue_.size());
}

}  // namespace platform
