#pragma once
// Bullet's heap, routed through free lists: the broadphase tree takes out and puts back a
// node for nearly every object that moves, and each of those went to malloc. Blocks of up
// to 1 KB are kept by size once freed and handed out again, so a running world allocates
// only when it holds more than it ever held before.

#include <cstddef>
#include <cstdint>

namespace engine::bullet_heap {

// Bullet's allocator hook is process-wide, so this is too: it is installed before main()
// (Bullet's own objects must all come from the same heap that frees them) and never removed.
// True once installed.
bool Installed();

// Calls into the hook since start: blocks taken from the system (new chunks and blocks too
// large to keep) and blocks handed out in all. A test reads them to see that a warm world
// stops taking memory.
uint64_t SystemAllocations();
uint64_t Allocations();

}  // namespace engine::bullet_heap
