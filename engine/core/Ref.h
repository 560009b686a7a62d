/*
 * Pairs a raw pointer with the target's liveness token. Access goes through Get, which checks the
 * token before handing out the pointer; the token is shared, so it outlives the target.
 */
#pragma once
// A weak reference to an engine Object. Reads as none once its target is destroyed.
#include <memory>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      token_ = target->LivenessToken();
      ptr_ = target;
    }
  }
  // Converting from a dead Ref gives an empty one.
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return token_ && token_->object ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  // Test the Ref first: with the target gone, this would dereference null.
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() {
    token_.reset();
    ptr_ = nullptr;
  }

 private:
  std::shared_ptr<Liveness> token_;
  T* ptr_ = nullptr;
};

}  // namespace engine
