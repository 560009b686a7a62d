#pragma once
// A callable that knows what it is: two handlers compare equal when they are the same
// operation on the same object. Members are bound as (object, member); free functions
// by their address; other callables by a key the caller chooses.
#include <functional>
#include <utility>

namespace engine {

template <class... Args>
class Handler {
 public:
  Handler() = default;
  // A free function; equal to every handler of the same function.
  Handler(void (*fn)(Args...)) : fn_(fn), target_(nullptr), op_(reinterpret_cast<const void*>(fn)) {}
  // Any callable with an explicit identity (target, op). Use Bind for members.
  template <class F>
  Handler(const void* target, const void* op, F&& fn) : fn_(std::forward<F>(fn)), target_(target), op_(op) {}

  // Binds member `M` of `obj`.
  template <auto M, class T>
  static Handler Bind(T* obj) {
    return Handler(obj, OpKey<M>(), [obj](Args... a) { (obj->*M)(std::forward<Args>(a)...); });
  }

  void operator()(Args... a) const { fn_(std::forward<Args>(a)...); }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  bool operator==(const Handler& o) const { return target_ == o.target_ && op_ == o.op_; }
  const void* target() const { return target_; }

 private:
  template <auto M>
  static const void* OpKey() {
    static const char key = 0;  // one address per member pointer value
    return &key;
  }
  std::function<void(Args...)> fn_;
  const void* target_ = nullptr;
  const void* op_ = nullptr;
};

}  // namespace engine
