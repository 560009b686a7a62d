#pragma once
// Counts heap allocations (malloc and everything built on it, operator new included), so
// benchmarks can report how many a warm frame makes.
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}
