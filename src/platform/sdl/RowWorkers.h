#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A few threads that share out the rows of one large pixel job (a turned picture, a copy of the
// underlay), so that it takes a fraction of the time on a device's several cores. Each part
// writes rows of its own, so the result is the same however the rows are shared.
class RowWorkers {
  public:
    // `helpers` threads besides the caller's (none: the caller does everything).
    explicit RowWorkers(int helpers);
    ~RowWorkers();
    RowWorkers(const RowWorkers&) = delete;
    RowWorkers& operator=(const RowWorkers&) = delete;

    // Runs job(first, last) over the rows [begin, end), cut into blocks of `blockRows` shared
    // among the threads, and returns when every block is done.
    void Run(int begin, int end, const std::function<void(int, int)>& job, int blockRows = 16);
    int threads() const { return static_cast<int>(helpers_.size()) + 1; }

  private:
    void Serve(int index);

    std::vector<std::thread> helpers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int, int)>* job_ = nullptr;
    int begin_ = 0, end_ = 0, block_ = 16;
    unsigned long long round_ = 0;
    int pending_ = 0;
    bool stop_ = false;
};

}  // namespace platform
