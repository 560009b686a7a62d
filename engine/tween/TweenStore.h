#pragma once
// The storage and the update of every running tween (internal to the tween library).
//
// Each kind of tween lives in its own dense array ("lane"): the hot part (timing and value)
// is updated in one tight loop per kind, the cold part (link, callbacks) sits beside it.
// Handles point to slots; a slot knows its tween's lane and index and carries the
// generation count that makes old handles read as none.
//
// Re-entrancy: callbacks run inside the update and may create and kill tweens, and no
// index may move while a callback runs. A tween that ends during the update leaves a hole:
// its entry stays in place, marked dead. A tween made during the update takes the latest
// hole of its lane when there is one (the common restart from a completion callback reuses
// the entry, still in cache, that just ended); otherwise it goes to a pending lane, which
// joins the active lanes at the start of the next update, so the active lanes never grow
// during a pass. Holes lie behind the pass, so a new tween is never advanced by the update
// that made it. Holes left over are closed at the end of the update. A kill frees the slot
// at once (the handle reads as not playing) and releases the callbacks, but the entry stays
// in its lane, marked dead, until the update loop reaches it.
#include <algorithm>
#include <cstdint>
#include <memory>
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
  kMenu = 1 << 9,              // of the menu group: runs on while the level's tweens are held
};

// What the update reads for every tween on every frame. The rest lives in Cold.
struct Timing {
  float elapsed = 0;  // seconds into the current play
  float duration = 0;
  float invDuration = 0;
  float end = 0;  // duration less the time tolerance: the end test of the fast path
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  uint16_t flags = 0;
};

// Two cache lines, so that fetching a tween's cold data ahead takes two prefetches.
struct alignas(64) Cold {
  uint32_t slot = 0;
  float delay = 0;         // seconds still to wait before starting
  int32_t loopsLeft = 0;   // plays after the current one; -1 endless
  int32_t loop = 0;        // index of the current play
  Ref<Object> link;
  TweenCallback onComplete;
  TweenUpdateCallback onUpdate;
};
static_assert(sizeof(Cold) == 128);

template <class K>
struct Lane {
  struct alignas(64) Hot {
    Timing timing;
    K kind;
  };
  std::vector<Hot> hot;
  std::vector<Cold> cold;
  std::vector<uint32_t> holes;  // dead entries of this update that a new tween may take

  // Writes a new tween into entry `index`, a hole, or appends it when index == size.
  template <class KK>
  void Put(size_t index, const Timing& timing, KK&& kind, uint32_t slot, Object* link) {
    if (index == hot.size()) {
      hot.push_back({timing, std::forward<KK>(kind)});
      cold.emplace_back();
    } else {
      // Field by field, clearing only what may be set: the hole's lines are still in cache.
      const bool wasLinked = hot[index].timing.flags & kLinked;
      hot[index].timing = timing;
      hot[index].kind = std::forward<KK>(kind);  // releases the ended tween's value callback
      Cold& c = cold[index];
      c.delay = 0;
      c.loopsLeft = 0;
      c.loop = 0;
      if (wasLinked) c.link.Reset();
      if (c.onComplete) c.onComplete.Reset();
      if (c.onUpdate) c.onUpdate.Reset();
    }
    cold[index].slot = slot;
    if (link) cold[index].link = Ref<Object>(link);
  }
};

// A running float tween, the common case, takes one cache line.
static_assert(sizeof(Lane<FloatTween>::Hot) <= 64);

using Lanes = std::tuple<Lane<FloatTween>, Lane<TransformTween>, Lane<JumpTween>, Lane<PunchTween>,
                         Lane<PropertyTween<float>>, Lane<PropertyTween<Rgba>>, Lane<DelayTween>>;
constexpr size_t kLaneCount = std::tuple_size_v<Lanes>;

// Kinds whose Begin does nothing, so that starting them needs no call.
template <class K>
constexpr bool kPlainBegin = std::is_same_v<K, FloatTween> || std::is_same_v<K, DelayTween>;

template <class K, size_t I = 0>
constexpr uint8_t LaneIndex() {
  if constexpr (std::is_same_v<std::tuple_element_t<I, Lanes>, Lane<K>>) return I;
  else return LaneIndex<K, I + 1>();
}

struct Slot {
  uint32_t generation = 1;
  uint32_t index = 0;
  uint32_t madeIn = 0;  // the count of updates begun when the tween was made
  uint8_t lane = 0;
  bool pending = false;
};

}  // namespace engine::tweens

namespace engine {

class TweenStore {
 public:
  explicit TweenStore(std::shared_ptr<TweenManager*> owner) : owner_(std::move(owner)) {}

  template <class K>
  Tween Create(K&& kind, float duration, uint16_t flags, Object* link);

  void Update(float deltaTime, float unscaledDeltaTime);
  void Kill(const Tween& t, bool complete);
  bool IsPlaying(const Tween& t) const { return Resolve(t) != nullptr; }
  // Whether a tween of a live handle has begun to play (its delay, if any, is over).
  bool HasStarted(const Tween& t, const tweens::Timing& timing) const;
  size_t ActiveCount() const;
  // While held, tweens of the level group do not advance at all (delays included).
  void HoldLevel(bool held) { levelHeld_ = held; }
  bool levelHeld() const { return levelHeld_; }

  // Sets the start value of a tween whose kind takes a V (others ignore it).
  template <class V>
  void SetFrom(const Tween& t, V value);

  // Calls f(lane, index) for the tween of a live handle; false when there is none.
  template <class F>
  bool Visit(const Tween& t, F&& f);

 private:
  const tweens::Slot* Resolve(const Tween& t) const;
  uint32_t AllocSlot();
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
  void FinishKilledWhileApplying(tweens::Lane<K>& lane, size_t i);
  template <class K>
  void RemoveAt(tweens::Lane<K>& lane, size_t i);
  // Closes the holes no new tween took, by moving live entries from the end.
  template <class K>
  void CloseHoles(tweens::Lane<K>& lane);
  template <class K>
  void KillEntry(tweens::Lane<K>& lane, size_t i, bool complete);

  std::shared_ptr<TweenManager*> owner_;  // handed to every handle it makes
  tweens::Lanes active_;
  tweens::Lanes pending_;
  std::vector<tweens::Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> general_;  // scratch of UpdateLane, kept for its capacity
  uint32_t updates_ = 0;  // updates begun
  bool updating_ = false;
  // The entry whose value the fast path is applying right now: a kill from inside that
  // callback is finished by the loop once the callback returns, as for kInCallback.
  const void* applying_ = nullptr;
  bool fillHoles_ = false;  // new tweens may take holes (only while the lanes are stepped)
  bool levelHeld_ = false;
};

}  // namespace engine

#include "engine/tween/TweenStore.inl"
