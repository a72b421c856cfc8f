#pragma once
#include <concepts>
#include <cstddef>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/Coroutine.hpp"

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
    // What the promise of every sequence has, whatever the coroutine's parameters.
    struct PromiseBase {
        SequenceEntry* entry = nullptr;
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    // One promise type per parameter list (std::coroutine_traits below), so the frame's operator
    // new sees the coroutine's own parameters without being a template itself (GCC 12 pairs a
    // template operator new with no operator delete and warns on every coroutine).
    template <class... Args>
    struct Promise;
    using Handle = std::coroutine_handle<>;

    Sequence(Sequence&& o) noexcept
        : handle_(std::exchange(o.handle_, {})), promise_(std::exchange(o.promise_, nullptr)) {}
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    // Engine use: the scheduler takes the coroutine over.
    PromiseBase* promise() const { return promise_; }
    Handle release() {
        promise_ = nullptr;
        return std::exchange(handle_, {});
    }

  private:
    Sequence(Handle h, PromiseBase* p) : handle_(h), promise_(p) {}
    Handle handle_;
    PromiseBase* promise_ = nullptr;
};

template <class... Args>
struct Sequence::Promise : Sequence::PromiseBase {
    Sequence get_return_object() {
        return Sequence(std::coroutine_handle<Promise>::from_promise(*this), this);
    }
    // A member sequence passes its object first; so does a helper taking its behaviour first.
    static void* operator new(std::size_t size, std::remove_reference_t<Args>&... args) {
        return detail::allocateFrame(size, ownerOf(args...));
    }
    static void operator delete(void* frame, std::size_t size) { detail::freeFrame(frame, size); }

  private:
    static Behaviour* ownerOf() { return nullptr; }
    template <class First, class... Rest>
    static Behaviour* ownerOf(First& first, Rest&...) {
        if constexpr (std::is_base_of_v<Behaviour, std::remove_cv_t<First>>)
            return const_cast<Behaviour*>(static_cast<const Behaviour*>(&first));
        else if constexpr (requires { first.sequenceOwner(); })
            return first.sequenceOwner();  // a part of a behaviour, whose frames are its behaviour's
        else
            return nullptr;
    }
};

// Waits scaled seconds; frozen while the time scale is 0.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        suspend(h.promise().entry);
    }
    void await_resume() const noexcept {}
    void suspend(SequenceEntry* e) const;
};

// Waits for the next frame in which scaled time advances.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        suspend(h.promise().entry);
    }
    void await_resume() const noexcept {}
    void suspend(SequenceEntry* e) const;
};

inline WaitSeconds waitSeconds(float s) {
    return {s};
}
inline NextFrame nextFrame() {
    return {};
}

}  // namespace eng

template <class... Args>
struct ENG_COROUTINE_NS::coroutine_traits<eng::Sequence, Args...> {
    using promise_type = eng::Sequence::Promise<Args...>;
};
