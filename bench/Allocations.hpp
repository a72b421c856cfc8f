#pragma once
// Heap allocations made by this process so far (counted by the benchmarks' operator new).
long benchAllocations();
