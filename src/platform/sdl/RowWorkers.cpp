/*
 * Shares a range of rows between the caller and its helper threads. Run posts the job under the
 * mutex, raises round_ and works part 0 itself; Serve copies the fields, works its part unlocked
 * and counts pending_ down. Run waits for zero, which keeps the caller's `job` alive while helpers
 * use it. The fields hold one job, so calls to Run must not overlap.
 */
#include "platform/sdl/RowWorkers.h"

#include <algorithm>

namespace platform {

namespace {

// Rows go out in blocks, dealt round: a picture whose middle rows are the widest still shares
// its work evenly. Runs the blocks of part `index` of `parts` over [begin, end).
void run_part(const std::function<void(int, int)>& job, int begin, int end, int block, int index, int parts) {
    // With 3 parts and blocks of 16 over [0, 100), part 1 takes [16, 32) and [64, 80), and part 0
    // ends with the shortened [96, 100).
    for (int first = begin + index * block; first < end; first += parts * block)
        job(first, std::min(first + block, end));
}

}  // namespace

RowWorkers::RowWorkers(int helpers) {
    // Part 0 belongs to the thread that calls Run.
    for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this, i] { Serve(i + 1); });
}

RowWorkers::~RowWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

void RowWorkers::Run(int begin, int end, const std::function<void(int, int)>& job, int blockRows) {
    blockRows = std::max(blockRows, 1);
    if (end <= begin) return;
    const int parts = threads();
    if (parts == 1) {
        job(begin, end);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &job;
        begin_ = begin;
        end_ = end;
        block_ = blockRows;
        pending_ = parts - 1;
        ++round_;
    }
    wake_.notify_all();
    run_part(job, begin, end, blockRows, 0, parts);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    job_ = nullptr;
}

void RowWorkers::Serve(int index) {
    unsigned long long seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        // Comparing rounds keeps a helper from repeating a job, and lets one that comes late to
        // the wait still notice a new one.
        wake_.wait(lock, [&] { return stop_ || round_ != seen; });
        if (stop_) return;
        seen = round_;
        const std::function<void(int, int)>* job = job_;
        const int begin = begin_, end = end_, block = block_, parts = threads();
        lock.unlock();
        run_part(*job, begin, end, block, index, parts);
        lock.lock();
        if (--pending_ == 0) done_.notify_one();
    }
}

}  // namespace platform
