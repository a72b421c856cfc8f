#pragma once
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace eng {

class Behaviour;

// Connection bookkeeping shared by every EventList, so a behaviour can drop its handlers when it is
// destroyed and a list can tell its subscribers when it goes first.
class EventListBase {
  public:
    EventListBase() = default;
    EventListBase(const EventListBase&) = delete;
    EventListBase& operator=(const EventListBase&) = delete;
    virtual ~EventListBase() = default;
    // Drops every handler of the owner without telling the owner (it is going away).
    virtual void dropOwner(const Behaviour* owner) = 0;

  protected:
    static void linkOwner(Behaviour* owner, EventListBase* list);
    static void unlinkOwner(Behaviour* owner, EventListBase* list);
};

// A multicast list of member-function handlers. A handler is (owner behaviour, member function).
// A raise calls the handlers present when it began, in order of adding, even if one is removed or
// its owner destroyed meanwhile, and never one added during it; handlers may raise further events.
// Removal during a raise only stamps the entry; the list is compacted when the outermost raise ends,
// so a raise allocates nothing.
template <class... Args>
class EventList final : public EventListBase {
  public:
    EventList() = default;
    ~EventList() override {
        for (auto& e : entries_)
            if (e.removed == kLive) unlinkOwner(e.owner, this);
    }

    template <class T>
    void add(T* owner, void (T::*fn)(Args...)) {
        Entry e{};
        e.owner = owner;
        storeFn(e, fn);
        e.thunk = &thunk<T>;
        e.added = ++stamp_;
        entries_.push_back(e);
        linkOwner(owner, this);
    }

    // Removes the most recently added matching handler; an absent one is ignored.
    template <class T>
    void remove(T* owner, void (T::*fn)(Args...)) {
        Entry probe{};
        storeFn(probe, fn);
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (e.removed != kLive || e.owner != owner || std::memcmp(e.fn, probe.fn, sizeof e.fn) != 0)
                continue;
            retire(i);
            unlinkOwner(owner, this);
            return;
        }
    }

    void raise(Args... args) {
        const uint64_t began = ++stamp_;
        const size_t n = entries_.size();
        ++depth_;
        for (size_t i = 0; i < n; ++i) {
            const Entry& e = entries_[i];
            if (e.added >= began || e.removed < began) continue;
            // Copy before the call: a handler may add entries and move the storage.
            Behaviour* owner = e.owner;
            Thunk call = e.thunk;
            alignas(void*) unsigned char fn[kFnSize];
            std::memcpy(fn, e.fn, kFnSize);
            call(owner, fn, args...);
        }
        if (--depth_ == 0 && stale_) compact();
    }

    // Handlers a raise begun now would call.
    size_t count() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.removed == kLive;
        return n;
    }
    bool empty() const { return count() == 0; }

    void dropOwner(const Behaviour* owner) override {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].owner == owner && entries_[i].removed == kLive) {
                retire(i);
                if (depth_ == 0) --i;  // retire erased it
            }
    }

  private:
    static constexpr uint64_t kLive = std::numeric_limits<uint64_t>::max();
    static constexpr size_t kFnSize = 16;
    using Thunk = void (*)(Behaviour*, const unsigned char*, Args...);

    struct Entry {
        Behaviour* owner;
        alignas(void*) unsigned char fn[kFnSize];
        Thunk thunk;
        uint64_t added;
        uint64_t removed = kLive;
    };

    template <class Fn>
    static void storeFn(Entry& e, Fn fn) {
        static_assert(sizeof(Fn) <= kFnSize, "member function pointer too large");
        std::memset(e.fn, 0, kFnSize);
        std::memcpy(e.fn, &fn, sizeof(Fn));
    }

    template <class T>
    static void thunk(Behaviour* owner, const unsigned char* bytes, Args... args) {
        void (T::*fn)(Args...);
        std::memcpy(&fn, bytes, sizeof fn);
        (static_cast<T*>(owner)->*fn)(args...);
    }

    void retire(size_t i) {
        if (depth_ == 0) {
            entries_.erase(entries_.begin() + long(i));
        } else {
            entries_[i].removed = ++stamp_;
            stale_ = true;
        }
    }

    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed != kLive; });
        stale_ = false;
    }

    std::vector<Entry> entries_;
    uint64_t stamp_ = 0;
    int depth_ = 0;
    bool stale_ = false;
};

}  // namespace eng
