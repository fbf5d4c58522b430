#include "engine/core/FileWriter.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/AtomicFile.h"

namespace engine {

namespace {

struct Job {
    std::string path;
    std::vector<std::uint8_t> bytes;
    FileWriter::Reply reply;
    std::uint64_t ask = 0;
};

struct Ended {
    std::string path;
    std::uint64_t ask = 0;
    FileWriter::Reply reply;
    FileWriter::Answer answer;
};

struct State {
    std::mutex mutex;
    std::condition_variable work;  // the writer waits for an image or for the stop
    std::condition_variable idle;  // Finish waits for the last write to end
    std::deque<Job> waiting;
    std::vector<Ended> ended;
    bool writing = false;
    bool stopping = false;
#ifndef __EMSCRIPTEN__
    std::thread thread;
#endif
    bool started = false;
    // The frame thread's own: the latest ask of each file, and the writes not yet answered.
    std::map<std::string, std::uint64_t> latestAsk;
    std::uint64_t asks = 0;
    std::size_t unanswered = 0;
};

State& state() {
    static State s;
    return s;
}

#ifndef __EMSCRIPTEN__
void write_waiting_files() {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        s.work.wait(lock, [&] { return s.stopping || !s.waiting.empty(); });
        // A stop still writes everything asked for before it.
        if (s.waiting.empty()) return;
        Job job = std::move(s.waiting.front());
        s.waiting.pop_front();
        s.writing = true;
        lock.unlock();
        std::string error = AtomicFile::Write(job.path, job.bytes);
        lock.lock();
        s.writing = false;
        FileWriter::Answer answer;
        answer.outcome = error.empty() ? FileWriter::Outcome::Written : FileWriter::Outcome::Failed;
        answer.error = std::move(error);
        s.ended.push_back({std::move(job.path), job.ask, std::move(job.reply), std::move(answer)});
        if (s.waiting.empty()) s.idle.notify_all();
    }
}
#endif

}  // namespace

void FileWriter::Start() {
    // The browser build has no threads: its writes stay where they are asked for.
#ifndef __EMSCRIPTEN__
    State& s = state();
    if (s.started) return;
    s.stopping = false;
    s.thread = std::thread(write_waiting_files);
    s.started = true;
#endif
}

void FileWriter::Stop() {
#ifndef __EMSCRIPTEN__
    State& s = state();
    if (!s.started) return;
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        s.stopping = true;
    }
    s.work.notify_all();
    s.thread.join();
    s.started = false;
    // Replies may ask for more writes; without the thread those are made at once.
    DeliverAnswers();
#endif
}

bool FileWriter::started() {
    return state().started;
}

void FileWriter::Write(const std::string& path, std::vector<std::uint8_t> bytes, Reply reply) {
    State& s = state();
    const std::uint64_t ask = ++s.asks;
    s.latestAsk[path] = ask;
    ++s.unanswered;
    if (!s.started) {
        Answer answer;
        answer.error = AtomicFile::Write(path, bytes);
        answer.outcome = answer.error.empty() ? Outcome::Written : Outcome::Failed;
        --s.unanswered;
        if (reply) reply(answer);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        // The newest image of a file wins: one still waiting is dropped, and told so.
        for (auto it = s.waiting.begin(); it != s.waiting.end(); ++it) {
            if (it->path != path) continue;
            Answer replaced;
            replaced.outcome = Outcome::Replaced;
            s.ended.push_back({std::move(it->path), it->ask, std::move(it->reply), std::move(replaced)});
            s.waiting.erase(it);
            break;
        }
        s.waiting.push_back({path, std::move(bytes), std::move(reply), ask});
    }
    s.work.notify_one();
}

void FileWriter::Write(const std::string& path, std::string_view text, Reply reply) {
    Write(path, std::vector<std::uint8_t>(text.begin(), text.end()), std::move(reply));
}

void FileWriter::DeliverAnswers() {
    State& s = state();
    std::vector<Ended> ended;
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        if (s.ended.empty()) return;
        ended.swap(s.ended);
    }
    for (Ended& e : ended) {
        --s.unanswered;
        e.answer.latest = s.latestAsk[e.path] == e.ask;
        if (e.reply) e.reply(e.answer);
    }
}

void FileWriter::WaitUntilWritten() {
    State& s = state();
    if (!s.started) return;
    std::unique_lock<std::mutex> lock(s.mutex);
    s.idle.wait(lock, [&] { return s.waiting.empty() && !s.writing; });
}

void FileWriter::Finish() {
    State& s = state();
    // A reply may ask for another write, which is waited for in turn.
    while (s.unanswered > 0) {
        WaitUntilWritten();
        const std::size_t before = s.unanswered;
        DeliverAnswers();
        if (!s.started && s.unanswered == before) break;
    }
}

std::size_t FileWriter::unanswered() {
    return state().unanswered;
}

}  // namespace engine
