#pragma once
// A multicast list of handlers: invoked in subscription order; duplicates allowed;
// unsubscribing removes the most recent equal subscription; a raise invokes the list as it
// was when the raise began. Subscribe and unsubscribe build a new list and swap it in with
// compare-and-exchange, so they are safe from other threads too.
#include <memory>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/compat/AtomicSharedPtr.h"

namespace engine {

template <class... Args>
class EventList {
 public:
  using HandlerType = Handler<Args...>;
  using List = std::vector<HandlerType>;

  EventList() : list_(std::make_shared<const List>()) {}

  void Subscribe(HandlerType h) {
    Replace([&](List& l) { l.push_back(h); });
  }
  void Unsubscribe(const HandlerType& h) {
    Replace([&](List& l) {
      for (auto it = l.rbegin(); it != l.rend(); ++it) {
        if (*it == h) {
          l.erase(std::next(it).base());
          return;
        }
      }
    });
  }
  EventList& operator+=(HandlerType h) {
    Subscribe(std::move(h));
    return *this;
  }
  EventList& operator-=(const HandlerType& h) {
    Unsubscribe(h);
    return *this;
  }

  // Invokes a snapshot of the list; an empty list is skipped.
  void Invoke(Args... args) const {
    std::shared_ptr<const List> snapshot = list_.load();
    for (const auto& h : *snapshot) h(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  bool HasHandlers() const { return !list_.load()->empty(); }
  size_t Count() const { return list_.load()->size(); }
  void Clear() {
    Replace([](List& l) { l.clear(); });
  }

 private:
  template <class Edit>
  void Replace(Edit edit) {
    std::shared_ptr<const List> expected = list_.load();
    for (;;) {
      auto next = std::make_shared<List>(*expected);
      edit(*next);
      std::shared_ptr<const List> desired = std::move(next);
      if (list_.compare_exchange_weak(expected, desired)) return;
    }
  }
  AtomicSharedPtr<const List> list_;
};

}  // namespace engine
