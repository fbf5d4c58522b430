#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

// Awaitables of a timed sequence.
struct Seconds {
    // Spelled out so that Seconds(x) reads the same on compilers without C++20's aggregate parentheses.
    constexpr explicit Seconds(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};

using SequenceHandle = std::uint64_t;

// A timed sequence: a C++20 coroutine started by a component (Component::StartSequence). It
// runs synchronously up to its first co_await, then resumes after the owner's Update() on the
// frame its wait is over: `co_await Seconds(s)` resumes on the first frame at which at least s
// seconds of game time have passed since the wait began; `co_await NextFrame{}` on the next frame.
// It is destroyed when it ends, is stopped, or its component is destroyed.
class Sequence {
  public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds } wait = Wait::None;
        float remaining = 0;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(Seconds s) {
            wait = Wait::Seconds;
            remaining = s.seconds;
            return {};
        }
        Awaiter await_transform(NextFrame) {
            wait = Wait::Frame;
            return {};
        }
    };

    Sequence() = default;
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    std::coroutine_handle<promise_type> release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

  private:
    std::coroutine_handle<promise_type> handle_{};
};

}  // namespace engine
