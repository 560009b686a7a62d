#include "engine/core/StateStore.h"

#include <atomic>

namespace engine {

size_t StateStore::NextSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

StateStore::~StateStore() {
  // Later state may refer to earlier state; it goes first.
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) slots_[*it].reset();
}

}  // namespace engine
