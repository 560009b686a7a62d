#include "engine/tween/TweenStore.h"

namespace engine {

const tweens::Slot* TweenStore::Resolve(const Tween& t) const {
  if (t.owner_ != owner_ || t.slot_ >= slots_.size()) return nullptr;
  const tweens::Slot& s = slots_[t.slot_];
  return s.generation == t.generation_ ? &s : nullptr;
}

bool TweenStore::HasStarted(const Tween& t, const tweens::Timing& timing) const {
  if (timing.flags & tweens::kStarted) return true;
  // The fast path starts some kinds without the flag: a tween that has seen an update since
  // it was made, and is not waiting out a delay, has started.
  const tweens::Slot* s = Resolve(t);
  return s && s->madeIn != updates_ && !(timing.flags & tweens::kDelaying);
}

uint32_t TweenStore::AllocSlot() {
  if (freeSlots_.empty()) {
    slots_.emplace_back();
    return static_cast<uint32_t>(slots_.size() - 1);
  }
  // The slot freed last: usually the one of the tween that just ended, still in cache.
  const uint32_t slot = freeSlots_.back();
  freeSlots_.pop_back();
  return slot;
}

void TweenStore::FreeSlot(uint32_t slot) {
  tweens::Slot& s = slots_[slot];
  if (++s.generation == 0) s.generation = 1;  // 0 is the none handle
  freeSlots_.push_back(slot);
}

template <class K>
void TweenStore::MergeLane(tweens::Lane<K>& from, tweens::Lane<K>& to) {
  for (size_t i = 0; i < from.hot.size(); ++i) {
    if (from.hot[i].timing.flags & tweens::kDead) continue;  // killed before it began
    tweens::Slot& s = slots_[from.cold[i].slot];
    s.index = static_cast<uint32_t>(to.hot.size());
    s.pending = false;
    to.hot.push_back(std::move(from.hot[i]));
    to.cold.push_back(std::move(from.cold[i]));
  }
  from.hot.clear();
  from.cold.clear();
}

void TweenStore::MergePending() {
  [&]<size_t... I>(std::index_sequence<I...>) {
    (MergeLane(std::get<I>(pending_), std::get<I>(active_)), ...);
  }(std::make_index_sequence<tweens::kLaneCount>{});
}

void TweenStore::Update(float deltaTime, float unscaledDeltaTime) {
  if (updating_) return;
  MergePending();
  ++updates_;
  updating_ = true;
  fillHoles_ = true;
  tweens::ForEachLane(active_, [&](auto& lane) { UpdateLane(lane, deltaTime, unscaledDeltaTime); });
  // Closing moves entries (and destroys released callables): new tweens go to pending now.
  fillHoles_ = false;
  tweens::ForEachLane(active_, [&](auto& lane) { CloseHoles(lane); });
  updating_ = false;
}

void TweenStore::Kill(const Tween& t, bool complete) {
  const tweens::Slot* s = Resolve(t);
  if (!s) return;
  const uint32_t index = s->index;
  tweens::ForLane(s->pending ? pending_ : active_, s->lane, [&](auto& lane) { KillEntry(lane, index, complete); });
}

size_t TweenStore::ActiveCount() const {
  return slots_.size() - freeSlots_.size();
}

}  // namespace engine
