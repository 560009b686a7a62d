#pragma once
// The per-run store of the game's shared state, keyed by type: Get<T>() makes a T on first
// use and hands out the same one until the store (its engine) goes. What the game calls
// static lives here, so a new engine is a clean start of the program.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class StateStore {
 public:
  StateStore() = default;
  StateStore(const StateStore&) = delete;
  StateStore& operator=(const StateStore&) = delete;
  ~StateStore();

  template <class T>
  T& Get() {
    const size_t slot = SlotOf<T>();
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    if (!slots_[slot]) {
      slots_[slot] = std::make_unique<Holder<T>>();
      created_.push_back(slot);
    }
    return static_cast<Holder<T>*>(slots_[slot].get())->value;
  }

 private:
  struct Entry {
    virtual ~Entry() = default;
  };
  template <class T>
  struct Holder final : Entry {
    T value{};
  };

  // A slot number per type, the same for every store of the program.
  template <class T>
  static size_t SlotOf() {
    static const size_t slot = NextSlot();
    return slot;
  }
  static size_t NextSlot();

  std::vector<std::unique_ptr<Entry>> slots_;
  std::vector<size_t> created_;  // slots in creation order, to destroy them in reverse
};

}  // namespace engine
