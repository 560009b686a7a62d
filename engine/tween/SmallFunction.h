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

  explicit operator bool() const { return invoke_ != nullptr; }
  R operator()(A... a) { return invoke_(storage_, std::forward<A>(a)...); }

  void Reset() {
    if (manage_) manage_(storage_, nullptr);
    invoke_ = nullptr;
    manage_ = nullptr;
  }

  // True when a callable of type F is stored inline (no heap allocation).
  template <class F>
  static constexpr bool kFitsInline =
      sizeof(F) <= Capacity && alignof(F) <= kAlign && std::is_nothrow_move_constructible_v<F>;

 private:
  using Invoke = R (*)(void*, A...);
  // Moves the callable at `from` into `to`, or destroys it when `to` is null. Null for
  // plain bytes, which are moved by copying the storage.
  using Manage = void (*)(void* from, void* to);

  template <class T>
  static R InvokeInline(void* s, A... a) {
    return (*std::launder(static_cast<T*>(s)))(std::forward<A>(a)...);
  }
  template <class T>
  static void ManageInline(void* from, void* to) {
    T* src = std::launder(static_cast<T*>(from));
    if (to) ::new (to) T(std::move(*src));
    src->~T();
  }
  template <class T>
  static R InvokeBoxed(void* s, A... a) {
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
      constexpr bool kPlain = std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>;
      invoke_ = &InvokeInline<T>;
      manage_ = kPlain ? nullptr : &ManageInline<T>;
    } else {
      static_assert(sizeof(T*) <= Capacity);
      ::new (storage_) T*(new T(std::forward<F>(f)));
      invoke_ = &InvokeBoxed<T>;
      manage_ = &ManageBoxed<T>;
    }
  }

  void MoveFrom(SmallFunction& o) noexcept {
    invoke_ = o.invoke_;
    manage_ = o.manage_;
    if (manage_) manage_(o.storage_, storage_);
    else if (invoke_) __builtin_memcpy(storage_, o.storage_, Capacity);
    o.invoke_ = nullptr;
    o.manage_ = nullptr;
  }

  Invoke invoke_ = nullptr;
  Manage manage_ = nullptr;
  alignas(kAlign) unsigned char storage_[Capacity];
};

}  // namespace engine
