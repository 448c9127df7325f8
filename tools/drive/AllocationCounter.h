#pragma once
// Counts the heap allocations of the whole program, for the allocations-per-frame figures.

#include <cstdint>

namespace drive {

/// Heap allocations so far in this process. This library replaces the global operator new, so
/// every program that links it counts them: the driver for its stats, the tests for idle frames.
std::uint64_t AllocationCount();

}  // namespace drive
