#pragma once
// The storage and the update of every running tween (internal to the tween library).
//
// Each kind of tween lives in its own dense array ("lane"): the hot part (timing and value)
// is updated in one tight loop per kind, the cold part (link, callbacks) sits beside it.
// Handles point to slots; a slot knows its tween's lane and index and carries the
// generation count that makes old handles read as none.
//
// Re-entrancy: callbacks run inside the update and may create and kill tweens. New tweens
// go to pending lanes, which join the active lanes at the start of the next update, so the
// active lanes never grow during a pass. A kill frees the slot at once (the handle reads
// as not playing) and releases the callbacks, but the entry stays in its lane, marked dead,
// until the update loop reaches it; so no index moves while a callback runs.
#include <algorithm>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenKinds.h"

namespace engine::tweens {

enum Flag : uint16_t {
  kStarted = 1 << 0,
  kUnscaled = 1 << 1,
  kLinked = 1 << 2,
  kDead = 1 << 3,
  kHasUpdate = 1 << 4,
  kInCallback = 1 << 5,        // its own callbacks are running: kills are finished by the loop
  kCompleteOnReturn = 1 << 6,  // killed with completion from inside its own callbacks
  kDelaying = 1 << 7,          // waiting out its delay
  kLooping = 1 << 8,           // yoyo or incremental loops: the play index matters
};

// What the update reads for every tween on every frame. The rest lives in Cold.
struct Timing {
  float elapsed = 0;  // seconds into the current play
  float duration = 0;
  float invDuration = 0;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  uint16_t flags = 0;
};

struct Cold {
  uint32_t slot = 0;
  float delay = 0;         // seconds still to wait before starting
  int32_t loopsLeft = 0;   // plays after the current one; -1 endless
  int32_t loop = 0;        // index of the current play
  Ref<Object> link;
  TweenCallback onComplete;
  TweenUpdateCallback onUpdate;
};

template <class K>
struct Lane {
  struct alignas(64) Hot {
    Timing timing;
    K kind;
  };
  std::vector<Hot> hot;
  std::vector<Cold> cold;
};

// A running float tween, the common case, takes one cache line.
static_assert(sizeof(Lane<FloatTween>::Hot) <= 64);

using Lanes = std::tuple<Lane<FloatTween>, Lane<TransformTween>, Lane<JumpTween>, Lane<PunchTween>,
                         Lane<PropertyTween<float>>, Lane<PropertyTween<Rgba>>, Lane<DelayTween>>;
constexpr size_t kLaneCount = std::tuple_size_v<Lanes>;

template <class K, size_t I = 0>
constexpr uint8_t LaneIndex() {
  if constexpr (std::is_same_v<std::tuple_element_t<I, Lanes>, Lane<K>>) return I;
  else return LaneIndex<K, I + 1>();
}

struct Slot {
  uint32_t generation = 1;
  uint32_t index = 0;
  uint8_t lane = 0;
  bool pending = false;
};

}  // namespace engine::tweens

namespace engine {

class TweenStore {
 public:
  explicit TweenStore(uint32_t owner) : owner_(owner) {}

  template <class K>
  Tween Create(K&& kind, float duration, uint16_t flags, Object* link);

  void Update(float deltaTime, float unscaledDeltaTime);
  void Kill(const Tween& t, bool complete);
  bool IsPlaying(const Tween& t) const { return Resolve(t) != nullptr; }
  size_t ActiveCount() const;

  // Sets the start value of a tween whose kind takes a V (others ignore it).
  template <class V>
  void SetFrom(const Tween& t, V value);

  // Calls f(lane, index) for the tween of a live handle; false when there is none.
  template <class F>
  bool Visit(const Tween& t, F&& f);

 private:
  const tweens::Slot* Resolve(const Tween& t) const;
  void FreeSlot(uint32_t slot);
  void MergePending();
  template <class K>
  void MergeLane(tweens::Lane<K>& from, tweens::Lane<K>& to);
  template <class K>
  void UpdateLane(tweens::Lane<K>& lane, float dt, float udt);
  // Advances one tween; false when it must leave its lane (its completion callback, if it
  // is to run, is moved into `done`).
  template <class K>
  bool Step(tweens::Lane<K>& lane, size_t i, float dt, float udt, TweenCallback& done);
  template <class K>
  void ApplyProgress(tweens::Lane<K>& lane, size_t i, bool finished);
  template <class K>
  void RemoveAt(tweens::Lane<K>& lane, size_t i);
  template <class K>
  void KillEntry(tweens::Lane<K>& lane, size_t i, bool complete);

  uint32_t owner_;
  tweens::Lanes active_;
  tweens::Lanes pending_;
  std::vector<tweens::Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> general_;  // scratch of UpdateLane, kept for its capacity
  std::vector<uint32_t> removed_;
  bool updating_ = false;
};

}  // namespace engine

#include "engine/tween/TweenStore.inl"
