#pragma once
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace eng {

class Behaviour;
class SequenceScheduler;
struct SequenceEntry;

namespace detail {
// Coroutine frames of a behaviour's sequences come from its world's scheduler, which keeps ended
// ones for the next of the same size (a weapon starts one a shot); a frame with no world (a free
// function's) comes from the heap.
void* allocateFrame(std::size_t size, Behaviour* owner);
void freeFrame(void* frame, std::size_t size);
}  // namespace detail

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

        // A member sequence passes its object first; so does a helper taking its behaviour first.
        template <class Owner, class... Args>
            requires std::derived_from<Owner, Behaviour>
        static void* operator new(std::size_t size, Owner& owner, Args&...) {
            return detail::allocateFrame(size, &owner);
        }
        static void* operator new(std::size_t size) { return detail::allocateFrame(size, nullptr); }
        static void operator delete(void* frame, std::size_t size) { detail::freeFrame(frame, size); }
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
