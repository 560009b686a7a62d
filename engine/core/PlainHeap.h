#pragma once
// RR_PLAIN_HEAP is defined in builds with AddressSanitizer: there the engine's free lists
// step aside and every block comes from the plain heap, so the sanitizer sees each one on
// its own (a use after free, a leak).
#if defined(__SANITIZE_ADDRESS__)
#define RR_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RR_PLAIN_HEAP 1
#endif
#endif
