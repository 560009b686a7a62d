/*
 * Checks that raising a WiredEvent runs the listeners it held when the raise began, whatever those
 * listeners add or remove, and that the raise itself allocates nothing. Replacements for the
 * global operator new and delete count allocations into one atomic, which the test reads before
 * and after a raise.
 */
#include "engine/core/WiredEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Heap allocations made through operator new in this test program, to show that raising an
// event copies nothing.
namespace {
std::atomic<uint64_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be thrown as bad_alloc, so a request for 0 bytes asks
  // for 1.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace engine {
namespace {

TEST(WiredEvent, ARaiseRunsTheListAsItBeganAndCopiesNothing) {
  WiredEvent<int> event;
  std::vector<int> calls;
  event.AddListener([&](int v) { calls.push_back(v); });
  event.AddListener([&](int v) {
    calls.push_back(v * 10);
    if (v == 1) event.AddListener([&](int w) { calls.push_back(w * 100); });  // rewired while it runs
  });
  // Room is set aside now and clear() keeps it, so the push_backs inside the counted raise add no
  // allocation.
  calls.reserve(16);
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 10})) << "a listener added during a raise waits for the next";
  calls.clear();

  const uint64_t before = g_allocations.load();
  event.Invoke(2);
  EXPECT_EQ(g_allocations.load() - before, 0u);
  EXPECT_EQ(calls, (std::vector<int>{2, 20, 200}));

  calls.clear();
  event.AddListener([&](int) { event.RemoveAllListeners(); });
  event.AddListener([&](int v) { calls.push_back(-v); });
  event.Invoke(3);
  EXPECT_EQ(calls, (std::vector<int>{3, 30, 300, -3})) << "the raise keeps the list it began with";
  calls.clear();
  event.Invoke(4);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(event.ListenerCount(), 0u);
}

}  // namespace
}  // namespace engine
