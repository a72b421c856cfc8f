#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Sequence.hpp"

namespace eng {

class Behaviour;
class Game;

struct SequenceEntry {
    Sequence::Handle handle;
    Behaviour* owner = nullptr;
    enum class Wait { None, Seconds, Frame } wait = Wait::None;
    double resumeAt = 0;
    uint64_t waitFrame = 0;  // frame in which the wait began
    bool running = false;
    bool stopped = false;
};

// Runs the world's timed sequences: started synchronously, resumed at the frame's sequence step once
// their wait is over, ended with their owner.
class SequenceScheduler {
  public:
    explicit SequenceScheduler(Game& game) : game_(game) {}
    ~SequenceScheduler();

    void start(Behaviour* owner, Sequence sequence);
    void stopAll(const Behaviour* owner);
    void resumeDue();  // step 7
    size_t count() const;
    size_t countOf(const Behaviour* owner) const;

    // Called from the awaiters.
    void waitSeconds(SequenceEntry* e, float seconds);
    void waitFrame(SequenceEntry* e);

    // Coroutine frames (through Sequence's promise): a kept one of the size, else a new one.
    void* takeFrame(std::size_t size);
    void keepFrame(void* block, std::size_t size);

  private:
    void run(SequenceEntry* e);
    void compact();

    Game& game_;
    std::vector<std::unique_ptr<SequenceEntry>> entries_;
    std::vector<std::unique_ptr<SequenceEntry>> spare_;
    struct FrameShelf {
        std::size_t size;
        std::vector<void*> blocks;
    };
    std::vector<FrameShelf> frames_;  // ended frames by size, freed with the world
    int depth_ = 0;
    bool stale_ = false;
};

}  // namespace eng
