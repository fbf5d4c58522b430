#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Puts whole files on disk (through AtomicFile) so that the frame never waits for the disk: once
// started, a thread of its own takes the file images handed to it and writes them one after the
// other, in the order they were asked for. A newer image of a file that is still waiting replaces
// the older one, which is never written. Each write's answer comes back on the frame thread (the
// frame loop delivers the answers each frame), so a file counts as kept only once it is on disk.
// Not started (tools, tests, the browser build, which has no threads) every write is made at once
// and answered before Write returns.
class FileWriter {
  public:
    enum class Outcome {
        Written,   // the file holds the image
        Failed,    // the file is as it was; `error` says why
        Replaced,  // a newer image of the file came before this one was begun; it was not written
    };
    struct Answer {
        Outcome outcome = Outcome::Written;
        std::string error;
        // No image of the same file was asked for after this one: its answer is what the file ends
        // up holding.
        bool latest = true;
    };
    using Reply = std::function<void(const Answer&)>;

    // From now on the writes go to the writer thread.
    static void Start();
    // Waits for every write asked for, delivers their answers and ends the thread; writes are made
    // at once again afterwards.
    static void Stop();
    static bool started();

    // Replaces `path` whole with `bytes`; `reply` gets the answer on the frame thread.
    static void Write(const std::string& path, std::vector<std::uint8_t> bytes, Reply reply);
    static void Write(const std::string& path, std::string_view text, Reply reply);

    // Runs the replies of the writes that have ended (the frame loop, each frame).
    static void DeliverAnswers();
    // Waits until every write asked for is on disk or has failed, and delivers the answers.
    static void Finish();
    // Waits until every write asked for has ended, leaving the answers for the next delivery: a
    // file is read (or its leftovers cleared) only once no write of it is under way.
    static void WaitUntilWritten();
    // Writes asked for whose answers have not been delivered yet.
    static std::size_t unanswered();

    // Starts the writer thread for as long as it lives, then finishes every write and stops it.
    class Running {
      public:
        Running() { Start(); }
        ~Running() { Stop(); }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    };
};

}  // namespace engine
