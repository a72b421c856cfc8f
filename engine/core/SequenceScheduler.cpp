#include "engine/core/SequenceScheduler.hpp"

#include <algorithm>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Game.hpp"

namespace eng {

SequenceScheduler::~SequenceScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

void SequenceScheduler::start(Behaviour* owner, Sequence sequence) {
    std::unique_ptr<SequenceEntry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<SequenceEntry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = SequenceEntry{};
    }
    entry->handle = sequence.release();
    entry->owner = owner;
    entry->handle.promise().entry = entry.get();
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
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceEntry* e = entries_[i].get();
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
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->stopped && !entries_[i]->running) spare_.push_back(std::move(entries_[i]));
        else entries_[keep++] = std::move(entries_[i]);
    }
    entries_.resize(keep);
    stale_ = false;
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    SequenceEntry* e = h.promise().entry;
    e->owner->game().sequences().waitSeconds(e, seconds);
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    SequenceEntry* e = h.promise().entry;
    e->owner->game().sequences().waitFrame(e);
}

}  // namespace eng
