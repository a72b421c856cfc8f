#pragma once
#include <benchmark/benchmark.h>

// Heap allocations made by this process so far (counted by the benchmarks' operator new).
long benchAllocations();

// Counts the allocations of a benchmark's loop and reports them per iteration. While it counts, and
// ROADGUN_BENCH_ALLOC_STACKS is set, every allocation also prints its call stack to stderr (a "run"
// line for each run of the loop, an "alloc" line for each allocation, then its frames:
// tools/alloc_stacks.py groups those of the last, longest run), so a loop that should allocate
// nothing shows where it does.
class LoopAllocations {
public:
    explicit LoopAllocations(const benchmark::State& state);
    ~LoopAllocations();
    LoopAllocations(const LoopAllocations&) = delete;
    LoopAllocations& operator=(const LoopAllocations&) = delete;
    // Stops counting and sets the counter `name` to the allocations per iteration.
    void report(benchmark::State& state, const char* name = "allocs/iter");

private:
    long before_;
    bool stacks_ = false;
};
