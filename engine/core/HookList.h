#pragma once
// The components one pass of the loop calls, in creation order (by registry index), so that
// a pass visits only those that take part in it instead of every component. Components join
// and leave while a pass runs: ForEach then continues after the last component it called,
// which is what a walk over every component in creation order would do.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class HookList {
 public:
  void Insert(Component* c);
  void Remove(Component* c);
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }

  // Calls f on each member whose registry index is below `limit`, in order. Members that
  // join ahead of the one being called are called in the same pass.
  template <class F>
  void ForEach(size_t limit, F&& f) {
    size_t pos = 0;
    while (pos < items_.size()) {
      Component* c = items_[pos];
      const size_t index = IndexOf(c);
      if (index >= limit) break;
      const uint64_t before = changes_;
      f(*c);
      pos = changes_ == before ? pos + 1 : After(index);
    }
  }

 private:
  static size_t IndexOf(const Component* c);
  size_t After(size_t index) const;  // position of the first member with a larger index
  std::vector<Component*> items_;
  uint64_t changes_ = 0;
};

}  // namespace engine
