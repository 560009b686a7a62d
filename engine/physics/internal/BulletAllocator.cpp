#include "engine/physics/internal/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdlib>
#include <mutex>

#include "engine/core/PlainHeap.h"

namespace engine::bullet_heap {
namespace {

// Every block starts with a 16-byte header naming its size class, so a freed pointer finds
// its list; 16 keeps the block as aligned as malloc's. Bullet's aligned wrapper asks for
// its own slack on top and aligns inside the block.
constexpr size_t kHeader = 16;
constexpr size_t kStep = 16;
constexpr size_t kClasses = 64;  // 16 .. 1024 bytes
constexpr size_t kLarge = kClasses;  // the header's mark for a block straight from malloc
constexpr size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

class Pool {
 public:
  void* Allocate(size_t size) {
    const size_t cls = size == 0 ? 0 : (size - 1) / kStep;
    if (cls >= kClasses) return Mark(SystemBlock(kHeader + size), kLarge);
    std::lock_guard lock(mutex_);
    FreeBlock*& head = free_[cls];
    if (!head && !Refill(cls)) return nullptr;
    FreeBlock* block = head;
    head = block->next;
    return Mark(block, cls);
  }

  void Free(void* p) {
    if (!p) return;
    char* block = static_cast<char*>(p) - kHeader;
    const size_t cls = *reinterpret_cast<size_t*>(block);
    if (cls == kLarge) {
      std::free(block);
      return;
    }
    std::lock_guard lock(mutex_);
    auto* f = reinterpret_cast<FreeBlock*>(block);
    f->next = free_[cls];
    free_[cls] = f;
  }

 private:
  static void* Mark(void* block, size_t cls) {
    if (!block) return nullptr;
    *static_cast<size_t*>(block) = cls;
    return static_cast<char*>(block) + kHeader;
  }

  static void* SystemBlock(size_t bytes) { return std::malloc(bytes); }

  // Cuts a new chunk into blocks of one class. Chunks are never given back: what Bullet
  // held at its peak stays ready for the next peak.
  bool Refill(size_t cls) {
    const size_t blockBytes = kHeader + (cls + 1) * kStep;
    char* chunk = static_cast<char*>(SystemBlock(kChunkBytes));
    if (!chunk) return false;
    for (size_t at = 0; at + blockBytes <= kChunkBytes; at += blockBytes) {
      auto* f = reinterpret_cast<FreeBlock*>(chunk + at);
      f->next = free_[cls];
      free_[cls] = f;
    }
    return true;
  }

  std::mutex mutex_;
  std::array<FreeBlock*, kClasses> free_{};
};

// Lives as long as the process: objects Bullet frees during static destruction still find it.
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

[[maybe_unused]] void* Allocate(size_t size) { return ThePool().Allocate(size); }
[[maybe_unused]] void Free(void* p) { ThePool().Free(p); }

bool Install() {
#ifdef RR_PLAIN_HEAP
  return false;
#else
  ThePool();
  btAlignedAllocSetCustom(&Allocate, &Free);
  return true;
#endif
}

// Before main(), so that no Bullet block is ever made by one heap and freed by the other.
const bool g_installed = Install();

}  // namespace

bool Installed() { return g_installed; }

}  // namespace engine::bullet_heap
