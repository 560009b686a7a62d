#pragma once
// A list of components without duplicates, in insertion order. Entries are weak
// references: containment compares live identity, so a destroyed entry (which reads as
// none) never matches a new component that happens to get its address.
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace QuendoScripting {

template <class T>
class Stackfield {
 public:
  std::vector<engine::Ref<T>> items;

  void Add(T* obj) {
    if (Find(obj) == items.end()) items.emplace_back(obj);
  }
  void Remove(T* obj) {
    auto it = Find(obj);
    if (it != items.end()) items.erase(it);
  }
  void Clear() { items.clear(); }

 private:
  auto Find(T* obj) {
    return std::find_if(items.begin(), items.end(), [obj](const engine::Ref<T>& r) { return r == obj; });
  }
};

}  // namespace QuendoScripting
