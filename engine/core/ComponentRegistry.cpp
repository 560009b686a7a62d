/*
 * Keeps components in creation order, plus one list per requested type so that repeated queries
 * need no full scan. Add puts a component into the lists its type matches, ListOf builds a list on
 * first request, and Remove leaves a null hole that Compact later closes.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {
namespace {
constexpr size_t kNoIndex = static_cast<size_t>(-1);
}

void ComponentRegistry::Add(Component* c) {
  c->registryIndex_ = all_.size();
  all_.push_back(c);
  // Its dynamic type is final here: the component was made before it was attached.
  const uint64_t bits = ListsFor(c);
  // Each step clears the lowest set bit: bits 101 visit lists 0 and 2.
  for (uint64_t b = bits; b; b &= b - 1) lists_[static_cast<size_t>(__builtin_ctzll(b))].items.push_back(c);
  c->typeLists_ = bits;
}

uint64_t ComponentRegistry::ListsFor(Component* c) {
  TypeLists& t = byType_[&typeid(*c)];
  // Matches are cached per dynamic type, so only lists made since the last look are tested: with
  // known at 3 and five lists, 3 and 4.
  for (; t.known < lists_.size(); ++t.known)
    if (lists_[t.known].matches(c)) t.bits |= uint64_t{1} << t.known;
  return t.bits;
}

void ComponentRegistry::Remove(Component* c) {
  const size_t index = c->registryIndex_;
  // An unregistered component has kNoIndex, which fails the range check, so removing it twice is
  // harmless.
  if (index >= all_.size() || all_[index] != c) return;
  all_[index] = nullptr;
  ++holes_;
  // The lists it joined were noted when it came: in a destructor its type is gone.
  for (uint64_t bits = c->typeLists_; bits; bits &= bits - 1) {
    std::vector<Component*>& items = lists_[static_cast<size_t>(__builtin_ctzll(bits))].items;
    // Lists are in creation order, as the registry indices are.
    auto at = std::lower_bound(items.begin(), items.end(), index,
                               [](const Component* x, size_t i) { return x->registryIndex_ < i; });
    if (at != items.end() && *at == c) items.erase(at);
  }
  c->typeLists_ = 0;
  c->registryIndex_ = kNoIndex;
}

std::span<Component* const> ComponentRegistry::ListOf(const void* key, Matcher matches) {
  for (const TypeList& l : lists_)
    if (l.key == key) return l.items;
  if (lists_.size() == kMaxTypeLists) {
    // Beyond the limit each request scans anew into one shared vector, so the next such request
    // overwrites this result.
    overflow_ = Scan(matches);
    return overflow_;
  }
  const uint64_t bit = uint64_t{1} << lists_.size();
  TypeList& list = lists_.emplace_back(TypeList{key, matches, Scan(matches)});
  for (Component* c : list.items) c->typeLists_ |= bit;
  return list.items;
}

std::vector<Component*> ComponentRegistry::Scan(Matcher matches) const {
  std::vector<Component*> out;
  for (Component* c : all_)
    if (c && matches(c)) out.push_back(c);
  return out;
}

void ComponentRegistry::Compact() {
  // Waits for 64 holes that fill at least a quarter of the array: 100 holes compact 300 entries
  // but not 500. Relative order is kept, so the type lists stay sorted by index.
  if (holes_ < 64 || holes_ * 4 < all_.size()) return;
  std::vector<Component*> live;
  live.reserve(all_.size() - holes_);
  for (Component* c : all_)
    if (c) {
      c->registryIndex_ = live.size();
      live.push_back(c);
    }
  all_.swap(live);
  holes_ = 0;
}

}  // namespace engine
