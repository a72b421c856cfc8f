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
    // Called once an iteration: report() then also sets `name` + " later" to the allocations per
    // iteration of the loop's later half alone. What warms up (a template's first clones, lists
    // reaching their working size) is done by then, so that figure is a steady-state frame's.
    // With ROADGUN_BENCH_ALLOC_STACKS=later only the later half's allocations print their stacks.
    void iteration();

  private:
    long before_;
    bool stacks_ = false, laterStacks_ = false;
    long half_, seen_ = 0, atHalf_ = -1;
};
