#include "engine/core/Object.h"

#include <cstddef>
#include <mutex>
#include <new>

#include "engine/core/PlainHeap.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;  // identity counter only; never reset, never read for logic

// Liveness tokens come and go with every object made and every object parked for reuse.
// Their blocks (the token and its counts, as std::allocate_shared lays them out) are kept
// on a free list once dropped and handed out again, so a warm game makes and drops tokens
// without the heap. The list grows only to the most tokens ever dropped and not yet reused.
struct FreeBlock {
  FreeBlock* next;
};

template <class T>
struct TokenAllocator {
  using value_type = T;
  TokenAllocator() = default;
  template <class U>
  TokenAllocator(const TokenAllocator<U>&) {}

  // One list per block type; in practice only the shared block of a Liveness is made here.
  struct FreeList {
    std::mutex mutex;
    FreeBlock* head = nullptr;
  };
  static FreeList& List() {
    static FreeList* list = new FreeList;  // never freed: tokens may die during static destruction
    return *list;
  }

  T* allocate(size_t n) {
    static_assert(sizeof(T) >= sizeof(FreeBlock) && alignof(T) <= alignof(std::max_align_t));
    if (n == 1) {
      FreeList& l = List();
      std::lock_guard lock(l.mutex);
      if (FreeBlock* b = l.head) {
        l.head = b->next;
        return reinterpret_cast<T*>(b);
      }
    }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) {
    if (n != 1) {
      ::operator delete(p);
      return;
    }
    FreeList& l = List();
    std::lock_guard lock(l.mutex);
    auto* b = reinterpret_cast<FreeBlock*>(p);
    b->next = l.head;
    l.head = b;
  }
  template <class U>
  bool operator==(const TokenAllocator<U>&) const {
    return true;
  }
};

std::shared_ptr<Liveness> NewToken(Object* o) {
#ifdef RR_PLAIN_HEAP
  // With AddressSanitizer every token is a heap block of its own, so the sanitizer sees a
  // token used after its last reference went.
  auto token = std::make_shared<Liveness>();
#else
  auto token = std::allocate_shared<Liveness>(TokenAllocator<Liveness>());
#endif
  token->object = o;
  return token;
}

}  // namespace

Object::Object() : liveness_(NewToken(this)), id_(g_nextId++) {}

Object::~Object() { MarkDestroyed(); }

void Object::DropReferences() {
  if (liveness_.use_count() == 1) return;  // no Ref shares the token
  liveness_->object = nullptr;
  liveness_ = NewToken(this);
}

}  // namespace engine
