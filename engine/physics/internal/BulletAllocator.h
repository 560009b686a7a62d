#pragma once
// Bullet's heap, routed through free lists: the broadphase tree takes out and puts back a
// node for nearly every object that moves, and each of those went to malloc. Blocks of up
// to 1 KB are kept by size once freed and handed out again, so a running world allocates
// only when it holds more than it ever held before.

namespace engine::bullet_heap {

// Bullet's allocator hook is process-wide, so this is too: it is installed before main()
// (Bullet's own objects must all come from the same heap that frees them) and never removed.
// A build with AddressSanitizer leaves Bullet on the plain heap, where the sanitizer sees
// every block. True once installed.
bool Installed();

}  // namespace engine::bullet_heap
