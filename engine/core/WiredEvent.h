#pragma once
// An event whose listeners are wired in scene data: each listener is an operation on a
// target object, optionally with a constant argument fixed in the data. Listeners run in
// order; a listener whose target has been destroyed is skipped.
#include <functional>
#include <memory>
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
    auto next = std::make_shared<std::vector<Listener>>(Listeners());
    next->push_back({Ref<Object>(target), target != nullptr, std::move(operation), std::move(call)});
    listeners_ = std::move(next);
  }
  void AddListener(std::function<void(Args...)> call) { AddListener(nullptr, "", std::move(call)); }
  void RemoveAllListeners() { listeners_.reset(); }

  void Invoke(Args... args) const {
    // A listener may rewire the event while it runs: the raise keeps the list it began
    // with, which rewiring replaces rather than edits (so a raise copies nothing).
    const std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
    if (!snapshot) return;
    for (const auto& l : *snapshot) {
      if (l.hasTarget && !l.target) continue;
      l.call(args...);
    }
  }
  size_t ListenerCount() const { return listeners_ ? listeners_->size() : 0; }
  const std::vector<Listener>& Listeners() const {
    static const std::vector<Listener> kNone;
    return listeners_ ? *listeners_ : kNone;
  }

 private:
  std::shared_ptr<const std::vector<Listener>> listeners_;
};

}  // namespace engine
