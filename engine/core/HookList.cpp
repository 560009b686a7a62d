/*
 * Keeps components sorted by registry index, so joining, leaving and resuming a pass are binary
 * searches. A member's index must therefore stay the same while it is listed.
 */
#include "engine/core/HookList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {
namespace {
bool Before(const Component* x, size_t index) { return x->registryIndex() < index; }
}  // namespace

size_t HookList::IndexOf(const Component* c) { return c->registryIndex(); }

void HookList::Insert(Component* c) {
  auto at = std::lower_bound(items_.begin(), items_.end(), c->registryIndex(), Before);
  // A repeated insert leaves changes_ alone, so a running ForEach simply steps on.
  if (at != items_.end() && *at == c) return;
  items_.insert(at, c);
  ++changes_;
}

void HookList::Remove(Component* c) {
  auto at = std::lower_bound(items_.begin(), items_.end(), c->registryIndex(), Before);
  if (at == items_.end() || *at != c) return;
  items_.erase(at);
  ++changes_;
}

// Works even if the component with `index` has just been removed.
size_t HookList::After(size_t index) const {
  auto at = std::upper_bound(items_.begin(), items_.end(), index,
                             [](size_t i, const Component* x) { return i < x->registryIndex(); });
  return static_cast<size_t>(at - items_.begin());
}

}  // namespace engine
