#pragma once
// Counts heap allocations made through operator new, so benchmarks can report how many
// a warm frame makes.
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}
