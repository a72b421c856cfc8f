/*
 * Starts coroutine sequences, resumes them when their waits are over, and recycles their entries
 * and frame memory. A start runs the coroutine at once to its first wait; the awaiter records that
 * wait in the entry, and resumeDue later checks it against the clock. While a resume is under way
 * ended entries stay in the list, marked stopped, and the outermost call compacts it, so nested
 * starts and stops do not shift entries under a loop.
 */
#include "engine/core/SequenceScheduler.hpp"

#include <algorithm>
#include <cstddef>
#include <new>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Game.hpp"

namespace eng {

SequenceScheduler::~SequenceScheduler() {
    // The handles go first: destroying a frame taken from this scheduler puts its block back on a
    // shelf through keepFrame, and the second loop then frees the shelves.
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
    for (FrameShelf& shelf : frames_)
        for (void* block : shelf.blocks) ::operator delete(block);
}

namespace {
// Before each frame: the scheduler it goes back to (null for the heap), padded to keep the frame
// aligned as operator new would.
constexpr std::size_t kFrameHeader = alignof(std::max_align_t);
}  // namespace

// The size is the coroutine frame's alone, without the header, so that shelves match the size
// operator delete passes back.
void* SequenceScheduler::takeFrame(std::size_t size) {
    for (FrameShelf& shelf : frames_)
        if (shelf.size == size && !shelf.blocks.empty()) {
            void* block = shelf.blocks.back();
            shelf.blocks.pop_back();
            return block;
        }
    return ::operator new(size + kFrameHeader);
}

void SequenceScheduler::keepFrame(void* block, std::size_t size) {
    for (FrameShelf& shelf : frames_)
        if (shelf.size == size) {
            shelf.blocks.push_back(block);
            return;
        }
    frames_.push_back({size, {block}});
}

namespace detail {

void* allocateFrame(std::size_t size, Behaviour* owner) {
    // The choice is stored in the block's header, since freeFrame gets only an address and a size,
    // not the owner.
    SequenceScheduler* home = owner && owner->inWorld() ? &owner->game().sequences() : nullptr;
    void* block = home ? home->takeFrame(size) : ::operator new(size + kFrameHeader);
    *static_cast<SequenceScheduler**>(block) = home;
    return static_cast<unsigned char*>(block) + kFrameHeader;
}

void freeFrame(void* frame, std::size_t size) {
    void* block = static_cast<unsigned char*>(frame) - kFrameHeader;
    if (SequenceScheduler* home = *static_cast<SequenceScheduler**>(block))
        home->keepFrame(block, size);
    else
        ::operator delete(block);
}

}  // namespace detail

void SequenceScheduler::start(Behaviour* owner, Sequence sequence) {
    std::unique_ptr<SequenceEntry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<SequenceEntry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = SequenceEntry{};
    }
    // Read before release(), which clears it. The entry must be linked before run(), because the
    // first co_await finds it through the promise.
    Sequence::PromiseBase* promise = sequence.promise();
    entry->handle = sequence.release();
    entry->owner = owner;
    promise->entry = entry.get();
    SequenceEntry* e = entry.get();
    entries_.push_back(std::move(entry));
    run(e);
}

void SequenceScheduler::run(SequenceEntry* e) {
    e->running = true;
    e->wait = SequenceEntry::Wait::None;
    ++depth_;
    e->handle.resume();
    --depth_;
    e->running = false;
    if (e->handle.done() || e->stopped) {
        e->handle.destroy();
        e->handle = {};
        e->stopped = true;
        stale_ = true;
    }
    if (depth_ == 0 && stale_) compact();
}

void SequenceScheduler::stopAll(const Behaviour* owner) {
    for (auto& e : entries_) {
        if (e->owner != owner || e->stopped) continue;
        e->stopped = true;
        stale_ = true;
        // A sequence that stops itself is ended once its resume returns.
        if (!e->running) {
            e->handle.destroy();
            e->handle = {};
        }
    }
    if (depth_ == 0 && stale_) compact();
}

void SequenceScheduler::resumeDue() {
    const Time& t = game_.time();
    ++depth_;
    // Sequences started during the loop land past n and have already run to their first wait.
    // Growth of the vector leaves e valid, as entries are held by pointer.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceEntry* e = entries_[i].get();
        // A wait begun in this frame is not due in it: waitSeconds(0) in frame 10 resumes in frame
        // 11 at the earliest.
        if (e->stopped || e->running || e->waitFrame >= t.frameCount) continue;
        bool due = (e->wait == SequenceEntry::Wait::Seconds && t.time >= e->resumeAt) ||
                   (e->wait == SequenceEntry::Wait::Frame && t.deltaTime > 0);
        if (due) run(e);
    }
    --depth_;
    if (depth_ == 0 && stale_) compact();
}

size_t SequenceScheduler::count() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

size_t SequenceScheduler::countOf(const Behaviour* owner) const {
    return size_t(std::count_if(entries_.begin(), entries_.end(),
                                [owner](auto& e) { return !e->stopped && e->owner == owner; }));
}

// Counts from the current scaled time, so lateness carries over: a wait due at 11.0 but resumed at
// 11.25 puts a following one-second wait at 12.25.
void SequenceScheduler::waitSeconds(SequenceEntry* e, float seconds) {
    e->wait = SequenceEntry::Wait::Seconds;
    e->resumeAt = game_.time().time + double(seconds);
    e->waitFrame = game_.time().frameCount;
}

void SequenceScheduler::waitFrame(SequenceEntry* e) {
    e->wait = SequenceEntry::Wait::Frame;
    e->waitFrame = game_.time().frameCount;
}

void SequenceScheduler::compact() {
    // Ended entries are kept for later sequences (a weapon starts one a shot).
    size_t keep = 0;
    // Live entries keep their order: of A, B, C with B stopped, B goes to spare_ and C moves to
    // slot 1.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->stopped && !entries_[i]->running)
            spare_.push_back(std::move(entries_[i]));
        else
            entries_[keep++] = std::move(entries_[i]);
    }
    entries_.resize(keep);
    stale_ = false;
}

void WaitSeconds::suspend(SequenceEntry* e) const {
    e->owner->game().sequences().waitSeconds(e, seconds);
}

void NextFrame::suspend(SequenceEntry* e) const {
    e->owner->game().sequences().waitFrame(e);
}

}  // namespace eng
