#pragma once
// A list of components without duplicates, in insertion order; compares by identity.
#include <algorithm>
#include <vector>

namespace QuendoScripting {

template <class T>
class Stackfield {
 public:
  std::vector<T*> items;

  void Add(T* obj) {
    if (std::find(items.begin(), items.end(), obj) == items.end()) items.push_back(obj);
  }
  void Remove(T* obj) {
    auto it = std::find(items.begin(), items.end(), obj);
    if (it != items.end()) items.erase(it);
  }
  void Clear() { items.clear(); }
};

}  // namespace QuendoScripting
