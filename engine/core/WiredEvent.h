#pragma once
// An event whose listeners are wired in scene data: each listener is an operation on a
// target object, optionally with a constant argument fixed in the data. Listeners run in
// order; a listener whose target has been destroyed is skipped.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class WiredEvent {
 public:
  struct Listener {
    Ref<Object> target;        // none for listeners that are not bound to an object
    bool hasTarget = false;
    std::string operation;     // as written in scene data, for logs and tests
    std::function<void(Args...)> call;
  };

  void AddListener(Object* target, std::string operation, std::function<void(Args...)> call) {
    listeners_.push_back({Ref<Object>(target), target != nullptr, std::move(operation), std::move(call)});
  }
  void AddListener(std::function<void(Args...)> call) { AddListener(nullptr, "", std::move(call)); }
  void RemoveAllListeners() { listeners_.clear(); }

  void Invoke(Args... args) const {
    auto snapshot = listeners_;  // a listener may rewire the event while it runs
    for (const auto& l : snapshot) {
      if (l.hasTarget && !l.target) continue;
      l.call(args...);
    }
  }
  size_t ListenerCount() const { return listeners_.size(); }
  const std::vector<Listener>& Listeners() const { return listeners_; }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
