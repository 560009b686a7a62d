#pragma once
// A shared pointer read and replaced atomically. Uses std::atomic<std::shared_ptr> where the
// standard library has it, and the standard's free atomic shared_ptr functions elsewhere
// (libc++ 13, the browser build's); both give the same guarantees.
#include <atomic>
#include <memory>

namespace engine {

#if defined(__cpp_lib_atomic_shared_ptr) && __cpp_lib_atomic_shared_ptr >= 201711L

template <class T>
class AtomicSharedPtr {
 public:
  explicit AtomicSharedPtr(std::shared_ptr<T> p = nullptr) : value_(std::move(p)) {}
  std::shared_ptr<T> load() const { return value_.load(); }
  void store(std::shared_ptr<T> p) { value_.store(std::move(p)); }
  bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    return value_.compare_exchange_weak(expected, std::move(desired));
  }

 private:
  std::atomic<std::shared_ptr<T>> value_;
};

#else

template <class T>
class AtomicSharedPtr {
 public:
  explicit AtomicSharedPtr(std::shared_ptr<T> p = nullptr) : value_(std::move(p)) {}
  std::shared_ptr<T> load() const { return std::atomic_load(&value_); }
  void store(std::shared_ptr<T> p) { std::atomic_store(&value_, std::move(p)); }
  bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    return std::atomic_compare_exchange_weak(&value_, &expected, std::move(desired));
  }

 private:
  std::shared_ptr<T> value_;
};

#endif

}  // namespace engine
