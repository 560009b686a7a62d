#pragma once
// Every live component of an engine in creation order, and per-type lists of them for the
// types code looks up (FindObjectOfType, the main camera, the scripted player). A type's
// list is built the first time the type is asked for and kept in step from then on, so a
// lookup visits only the components of that type instead of casting every component.
#include <cstddef>
#include <cstdint>
#include <span>
#include <typeinfo>
#include <unordered_map>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// A component known to be a T, as a T.
template <class T>
T* Cast(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}

// The components of one type, as T*, in creation order (active or not). Valid until a
// component of that type is added or goes.
template <class T>
class ComponentsOf {
 public:
  class iterator {
   public:
    explicit iterator(Component* const* at) : at_(at) {}
    T* operator*() const { return Cast<T>(*at_); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const iterator& o) const { return at_ != o.at_; }
    bool operator==(const iterator& o) const { return at_ == o.at_; }

   private:
    Component* const* at_;
  };
  explicit ComponentsOf(std::span<Component* const> items) : items_(items) {}
  iterator begin() const { return iterator(items_.data()); }
  iterator end() const { return iterator(items_.data() + items_.size()); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // The same components as the base type.
  std::span<Component* const> components() const { return items_; }

 private:
  std::span<Component* const> items_;
};

class ComponentRegistry {
 public:
  // A component belongs to at most this many type lists; lookups of further types scan.
  static constexpr size_t kMaxTypeLists = 64;

  void Add(Component* c);
  void Remove(Component* c);
  // Every live component in creation order; entries are none where components went.
  const std::vector<Component*>& all() const { return all_; }

  // The components that are a T (or derive from it), in creation order.
  template <class T>
  ComponentsOf<T> OfType() {
    static_assert(std::is_polymorphic_v<T>, "components are looked up by a polymorphic type");
    return ComponentsOf<T>(ListOf(&TypeKey<T>::key, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }));
  }
  size_t typeListCount() const { return lists_.size(); }

  // Drops the holes left in all() once they are many (order is kept).
  void Compact();

 private:
  // One address per type, as the key of its list.
  template <class T>
  struct TypeKey {
    static constexpr char key = 0;
  };
  using Matcher = bool (*)(Component*);
  struct TypeList {
    const void* key;
    Matcher matches;
    std::vector<Component*> items;  // creation order, no holes
  };
  std::span<Component* const> ListOf(const void* key, Matcher matches);
  std::vector<Component*> Scan(Matcher matches) const;
  // The type lists a component of c's dynamic type belongs to: matched once per type and
  // list, since every component of one type belongs to the same lists.
  uint64_t ListsFor(Component* c);

  struct TypeLists {
    uint64_t bits = 0;
    size_t known = 0;  // lists_[0, known) have been matched
  };
  std::unordered_map<const std::type_info*, TypeLists> byType_;

  std::vector<Component*> all_;
  size_t holes_ = 0;  // entries of all_ that are none
  std::vector<TypeList> lists_;
  std::vector<Component*> overflow_;  // the result of a lookup past kMaxTypeLists
};

}  // namespace engine
