#pragma once
// A move-only callable with inline storage of `Capacity` bytes. Callables that fit (and
// move without throwing) live inside the object, so storing and calling them never touches
// the heap; larger ones are boxed on the heap once, when stored. Calling is one indirect
// call, with no virtual dispatch.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Capacity = 32>
class SmallFunction;

template <class R, class... A, size_t Capacity>
class SmallFunction<R(A...), Capacity> {
 public:
  static constexpr size_t kAlign = alignof(void*);

  SmallFunction() = default;
  SmallFunction(std::nullptr_t) {}
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, SmallFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, A...>)
  SmallFunction(F&& f) {
    Store(std::forward<F>(f));
  }
  SmallFunction(SmallFunction&& o) noexcept { MoveFrom(o); }
  SmallFunction& operator=(SmallFunction&& o) noexcept {
    if (this != &o) {
      Reset();
      MoveFrom(o);
    }
    return *this;
  }
  SmallFunction(const SmallFunction&) = delete;
  SmallFunction& operator=(const SmallFunction&) = delete;
  ~SmallFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(A... a) { return ops_->invoke(storage_, std::forward<A>(a)...); }

  void Reset() {
    if (ops_ && ops_->manage) ops_->manage(storage_, nullptr);
    ops_ = nullptr;
  }

  // True when a callable of type F is stored inline (no heap allocation).
  template <class F>
  static constexpr bool kFitsInline =
      sizeof(F) <= Capacity && alignof(F) <= kAlign && std::is_nothrow_move_constructible_v<F>;

 private:
  struct Ops {
    R (*invoke)(void*, A&&...);
    // Moves the callable at `from` into `to`, or destroys it when `to` is null. Null for
    // plain bytes, which are moved by copying the storage.
    void (*manage)(void* from, void* to);
  };

  template <class T>
  static R InvokeInline(void* s, A&&... a) {
    return (*std::launder(static_cast<T*>(s)))(std::forward<A>(a)...);
  }
  template <class T>
  static void ManageInline(void* from, void* to) {
    T* src = std::launder(static_cast<T*>(from));
    if (to) ::new (to) T(std::move(*src));
    src->~T();
  }
  template <class T>
  static R InvokeBoxed(void* s, A&&... a) {
    return (**static_cast<T**>(s))(std::forward<A>(a)...);
  }
  template <class T>
  static void ManageBoxed(void* from, void* to) {
    T* p = *static_cast<T**>(from);
    if (to) ::new (to) T*(p);
    else delete p;
  }

  template <class F>
  void Store(F&& f) {
    using T = std::decay_t<F>;
    if constexpr (kFitsInline<T>) {
      ::new (storage_) T(std::forward<F>(f));
      static constexpr bool kPlain = std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>;
      static constexpr Ops ops{&InvokeInline<T>, kPlain ? nullptr : &ManageInline<T>};
      ops_ = &ops;
    } else {
      static_assert(sizeof(T*) <= Capacity);
      ::new (storage_) T*(new T(std::forward<F>(f)));
      static constexpr Ops ops{&InvokeBoxed<T>, &ManageBoxed<T>};
      ops_ = &ops;
    }
  }

  void MoveFrom(SmallFunction& o) noexcept {
    ops_ = o.ops_;
    if (ops_ && ops_->manage) ops_->manage(o.storage_, storage_);
    else if (ops_) __builtin_memcpy(storage_, o.storage_, Capacity);
    o.ops_ = nullptr;
  }

  const Ops* ops_ = nullptr;
  alignas(kAlign) unsigned char storage_[Capacity];
};

}  // namespace engine
