// Template part of TweenStore (included by TweenStore.h).
#pragma once

namespace engine {
namespace tweens {

template <class F, size_t... I>
void ForLaneImpl(Lanes& lanes, uint8_t index, F& f, std::index_sequence<I...>) {
  // The fold stops at the lane whose index matches; its value is not needed.
  static_cast<void>(((index == I ? (f(std::get<I>(lanes)), true) : false) || ...));
}
// Calls f(lane) for the lane with this index.
template <class F>
void ForLane(Lanes& lanes, uint8_t index, F&& f) {
  ForLaneImpl(lanes, index, f, std::make_index_sequence<kLaneCount>{});
}
template <class F>
void ForEachLane(Lanes& lanes, F&& f) {
  std::apply([&](auto&... lane) { (f(lane), ...); }, lanes);
}

// Float drift of summed frame times must not cost a frame: thirty frames of 1/30 s end a
// one-second tween.
constexpr float kTimeTolerance = 1e-5f;

inline float Eased(const Timing& t, float p) {
  // The default curve inline: most tweens use it.
  return t.ease == Ease::OutQuad ? p * (2 - p) : EaseValue(t.ease, p);
}

inline bool LinkAlive(const Timing& t, const Cold& c) {
  return !(t.flags & kLinked) || c.link.Get() != nullptr;
}

}  // namespace tweens

template <class K>
Tween TweenStore::Create(K&& kind, float duration, uint16_t flags, Object* link) {
  using Kind = std::decay_t<K>;
  constexpr uint8_t laneIndex = tweens::LaneIndex<Kind>();
  const uint32_t slot = AllocSlot();
  tweens::Timing timing;
  timing.duration = duration > 0 ? duration : 0;
  timing.invDuration = duration > 0 ? 1 / duration : 0;
  timing.end = timing.duration - tweens::kTimeTolerance;
  timing.flags = flags;
  if (link) timing.flags |= tweens::kLinked;

  tweens::Slot& s = slots_[slot];
  s.lane = laneIndex;
  s.madeIn = updates_;
  auto& active = std::get<laneIndex>(active_);
  if (!updating_ || (fillHoles_ && !active.holes.empty())) {
    // Outside the update the active lane may grow; inside it, only a hole may be reused.
    size_t index = active.hot.size();
    if (updating_) {
      index = active.holes.back();
      active.holes.pop_back();
    }
    active.Put(index, timing, std::forward<K>(kind), slot, link);
    s.index = static_cast<uint32_t>(index);
    s.pending = false;
  } else {
    auto& pending = std::get<laneIndex>(pending_);
    s.index = static_cast<uint32_t>(pending.hot.size());
    s.pending = true;
    pending.Put(pending.hot.size(), timing, std::forward<K>(kind), slot, link);
  }
  return Tween(slot, s.generation, owner_);
}

template <class F>
bool TweenStore::Visit(const Tween& t, F&& f) {
  const tweens::Slot* s = Resolve(t);
  if (!s) return false;
  const uint32_t index = s->index;
  tweens::ForLane(s->pending ? pending_ : active_, s->lane, [&](auto& lane) { f(lane, index); });
  return true;
}

template <class K>
void TweenStore::UpdateLane(tweens::Lane<K>& lane, float dt, float udt) {
  using namespace tweens;
  // Any of these sends a tween down the general path of Step. Kinds with nothing to read
  // at the start also begin on the fast path, so a new tween does not touch its cold data;
  // they are not flagged as started there (see HasStarted).
  constexpr uint16_t kStartOnStep = kPlainBegin<K> ? 0 : kStarted;
  constexpr uint16_t kGeneral = kDead | kLinked | kHasUpdate | kDelaying | kLooping | kStartOnStep;
  // Pass 1, the common case inline: plain and not at the end of its play. The rest (starts,
  // ends, delays, links) is only noted, and its scattered cold data is fetched ahead. While
  // the level is held only menu tweens take the fast path (Step leaves the rest as they
  // are); the two loops keep their masks constant.
  general_.clear();
  auto* hot = lane.hot.data();  // the active lanes do not grow or move during the pass
  auto* cold = lane.cold.data();
  const size_t count = lane.hot.size();
  auto pass = [&](auto held) {
    constexpr uint16_t kMenuOnly = decltype(held)::value ? kMenu : 0;
    for (size_t i = 0; i < count; ++i) {
      Timing& t = hot[i].timing;
      const float elapsed = t.elapsed + ((t.flags & kUnscaled) ? udt : dt);
      if ((t.flags & (kGeneral | kMenuOnly)) == (kStartOnStep | kMenuOnly) && elapsed < t.end) [[likely]] {
        t.elapsed = elapsed;
        applying_ = &hot[i];
        hot[i].kind.Apply(Eased(t, elapsed * t.invDuration), 0);
        if (t.flags & kDead) [[unlikely]] FinishKilledWhileApplying(lane, i);
      } else {
        general_.push_back(static_cast<uint32_t>(i));
        __builtin_prefetch(&cold[i]);
        __builtin_prefetch(reinterpret_cast<const char*>(&cold[i]) + 64);
      }
    }
  };
  if (levelHeld_)
    pass(std::true_type{});
  else
    pass(std::false_type{});
  applying_ = nullptr;
  if (general_.empty()) return;
  // Pass 2, the noted ones in order, their slots fetched ahead. Entries that end become
  // holes, which a tween made by a callback may take at once (see Create).
  for (uint32_t i : general_) __builtin_prefetch(&slots_[lane.cold[i].slot]);
  for (uint32_t i : general_) {
    TweenCallback done;
    if (!Step(lane, i, dt, udt, done)) {
      lane.hot[i].timing.flags |= kDead;
      lane.holes.push_back(i);
    }
    if (done) done();
  }
}

template <class K>
bool TweenStore::Step(tweens::Lane<K>& lane, size_t i, float dt, float udt, TweenCallback& done) {
  using namespace tweens;
  Timing& t = lane.hot[i].timing;
  if (t.flags & kDead) return false;
  Cold& cold = lane.cold[i];
  if (!LinkAlive(t, cold)) {
    FreeSlot(cold.slot);  // its target is gone: no callback runs
    return false;
  }
  if (levelHeld_ && !(t.flags & kMenu)) return true;
  float step = (t.flags & kUnscaled) ? udt : dt;
  if (t.flags & kDelaying) {
    cold.delay -= step;
    if (cold.delay > 0) return true;
    step = -cold.delay;
    cold.delay = 0;
    t.flags &= static_cast<uint16_t>(~kDelaying);
  }
  t.flags |= kInCallback;
  if (!(t.flags & kStarted)) {
    t.flags |= kStarted;
    lane.hot[i].kind.Begin();
  }
  t.elapsed += step;
  while (t.elapsed + kTimeTolerance >= t.duration && cold.loopsLeft != 0) {
    t.elapsed = t.duration > 0 ? std::max(0.0f, t.elapsed - t.duration) : 0;
    ++cold.loop;
    if (cold.loopsLeft > 0) --cold.loopsLeft;
    if (t.duration <= 0) break;
  }
  bool finished = t.elapsed + kTimeTolerance >= t.duration && cold.loopsLeft == 0;
  if (!(t.flags & kDead)) ApplyProgress(lane, i, finished);
  t.flags &= static_cast<uint16_t>(~kInCallback);
  if (t.flags & kDead) {
    if (t.flags & kCompleteOnReturn) {
      // Killed with completion from its own callback: finish it now that the callback is done.
      if (!finished && LinkAlive(t, cold)) ApplyProgress(lane, i, true);
      if (LinkAlive(t, cold)) done = std::move(cold.onComplete);
    }
    return false;
  }
  if (!finished) return true;
  FreeSlot(cold.slot);
  if (LinkAlive(t, cold)) done = std::move(cold.onComplete);
  return false;
}

template <class K>
void TweenStore::FinishKilledWhileApplying(tweens::Lane<K>& lane, size_t i) {
  using namespace tweens;
  applying_ = nullptr;
  Timing& t = lane.hot[i].timing;
  Cold& cold = lane.cold[i];
  TweenCallback done;
  if ((t.flags & kCompleteOnReturn) && LinkAlive(t, cold)) {
    ApplyProgress(lane, i, true);
    if (LinkAlive(t, cold)) done = std::move(cold.onComplete);
  }
  lane.holes.push_back(static_cast<uint32_t>(i));
  if (done) done();
}

template <class K>
void TweenStore::ApplyProgress(tweens::Lane<K>& lane, size_t i, bool finished) {
  using namespace tweens;
  Timing& t = lane.hot[i].timing;
  Cold& cold = lane.cold[i];
  float p = finished ? 1.0f : t.elapsed * t.invDuration;
  if (t.loopType == LoopType::Yoyo && (cold.loop & 1)) p = 1 - p;
  int k = t.loopType == LoopType::Incremental ? cold.loop : 0;
  lane.hot[i].kind.Apply(Eased(t, p), k);
  if ((t.flags & kHasUpdate) && LinkAlive(t, lane.cold[i])) lane.cold[i].onUpdate();
}

template <class K>
void TweenStore::RemoveAt(tweens::Lane<K>& lane, size_t i) {
  const size_t last = lane.hot.size() - 1;
  if (i != last) {
    lane.hot[i] = std::move(lane.hot[last]);
    lane.cold[i] = std::move(lane.cold[last]);
    tweens::Slot& moved = slots_[lane.cold[i].slot];
    // A dead entry's slot may already serve another tween: only a live entry owns its slot.
    if (!(lane.hot[i].timing.flags & tweens::kDead)) moved.index = static_cast<uint32_t>(i);
  }
  lane.hot.pop_back();
  lane.cold.pop_back();
}

template <class K>
void TweenStore::CloseHoles(tweens::Lane<K>& lane) {
  using namespace tweens;
  for (uint32_t h : lane.holes) {
    // Dead entries at the end (holes, or tweens killed after the pass went by) just go, so
    // that the entry moved into a hole is always a live one.
    while (!lane.hot.empty() && (lane.hot.back().timing.flags & kDead)) {
      lane.hot.pop_back();
      lane.cold.pop_back();
    }
    if (h < lane.hot.size() && (lane.hot[h].timing.flags & kDead)) RemoveAt(lane, h);
  }
  lane.holes.clear();
}

template <class K>
void TweenStore::KillEntry(tweens::Lane<K>& lane, size_t i, bool complete) {
  using namespace tweens;
  Timing& t = lane.hot[i].timing;
  FreeSlot(lane.cold[i].slot);
  t.flags |= kDead;
  if ((t.flags & kInCallback) || applying_ == &lane.hot[i]) {
    // Its own callback is running: the update loop finishes it once the callback returns.
    if (complete) t.flags |= kCompleteOnReturn;
    return;
  }
  // Move everything out first: the callbacks below may create tweens, which can move
  // the pending lanes, and the callbacks are released here either way.
  Timing timing = t;
  K kind = std::move(lane.hot[i].kind);
  Cold cold = std::move(lane.cold[i]);
  if (!complete || !LinkAlive(timing, cold)) return;
  if (!(timing.flags & kStarted)) kind.Begin();
  int lastLoop = cold.loopsLeft < 0 ? cold.loop : cold.loop + cold.loopsLeft;
  float p = timing.loopType == LoopType::Yoyo && (lastLoop & 1) ? 0.0f : 1.0f;
  kind.Apply(Eased(timing, p), timing.loopType == LoopType::Incremental ? lastLoop : 0);
  if ((timing.flags & kHasUpdate) && LinkAlive(timing, cold)) cold.onUpdate();
  if (cold.onComplete && LinkAlive(timing, cold)) cold.onComplete();
}

}  // namespace engine

namespace engine {

template <class V>
void TweenStore::SetFrom(const Tween& t, V value) {
  Visit(t, [&](auto& lane, uint32_t i) {
    using Kind = std::decay_t<decltype(lane.hot[i].kind)>;
    if constexpr (std::is_same_v<Kind, tweens::PropertyTween<V>>) {
      // The setter is user code that may create tweens, moving the lane: call it from outside.
      lane.hot[i].kind.from = value;
      lane.hot[i].kind.fixedFrom = true;
      auto set = std::move(lane.hot[i].kind.set);
      if (set) set(value);
      lane.hot[i].kind.set = std::move(set);
    } else if constexpr (requires { lane.hot[i].kind.SetFrom(value); }) {
      lane.hot[i].kind.SetFrom(value);
    }
  });
}

}  // namespace engine
