#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

class Behaviour;
class SequenceScheduler;
struct SequenceEntry;

// A timed sequence: a C++20 coroutine owned by a behaviour. It runs synchronously until its first
// wait and ends with its behaviour's object or stopAllSequences.
//   eng::Sequence blink() { show(); co_await eng::waitSeconds(1); hide(); }
//   startSequence(blink());
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceEntry* entry = nullptr;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// Waits scaled seconds; frozen while the time scale is 0.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits for the next frame in which scaled time advances.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(float s) { return {s}; }
inline NextFrame nextFrame() { return {}; }

}  // namespace eng
