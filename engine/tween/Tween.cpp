/*
 * Turns calls on a handle into edits of the entry the tween store keeps for it. The option setters
 * go through Edit, which has the store visit the lane and index behind the handle, while From and
 * Kill go straight to the store. The handle keeps no options itself, so copies of it act on the
 * same tween, and a setter on a dead handle still returns it so that a chain runs through.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenStore.h"

namespace engine {

TweenManager* Tween::Manager() const { return generation_ != 0 && owner_ ? *owner_ : nullptr; }

bool Tween::IsPlaying() const {
  TweenManager* m = Manager();
  return m && m->store_->IsPlaying(*this);
}

template <class F>
Tween& Tween::Edit(F&& f) {
  // `f` must not keep its references: they point into the lane's vectors, whose entries can move
  // later.
  if (TweenManager* m = Manager())
    m->store_->Visit(*this, [&](auto& lane, uint32_t i) { f(lane.hot[i].timing, lane.cold[i]); });
  return *this;
}

using tweens::Cold;
using tweens::Timing;

Tween& Tween::SetEase(Ease ease) {
  return Edit([&](Timing& t, Cold&) { t.ease = ease == Ease::Unset ? kDefaultEase : ease; });
}

Tween& Tween::SetDelay(float seconds) {
  return Edit([&](Timing& t, Cold& c) {
    // A tween already under way ignores a new delay. The flags alone can't tell, so the store also
    // compares update counts.
    if (Manager()->store_->HasStarted(*this, t)) return;
    c.delay = seconds;
    t.flags = seconds > 0 ? (t.flags | tweens::kDelaying) : (t.flags & static_cast<uint16_t>(~tweens::kDelaying));
  });
}

Tween& Tween::SetLoops(int count, LoopType type) {
  return Edit([&](Timing& t, Cold& c) {
    // Counts the plays already done: a total of 3 leaves 2 during the first play (loop 0) and 1
    // during the second. A total of 0 still finishes the current play.
    c.loopsLeft = count < 0 ? -1 : std::max(0, count - 1 - c.loop);
    t.loopType = type;
    if (type != LoopType::Restart) t.flags |= tweens::kLooping;
  });
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  return Edit([&](Timing& t, Cold&) {
    t.flags = unscaled ? (t.flags | tweens::kUnscaled) : (t.flags & static_cast<uint16_t>(~tweens::kUnscaled));
  });
}

Tween& Tween::SetGroup(TweenGroup group) {
  return Edit([&](Timing& t, Cold&) {
    t.flags = group == TweenGroup::Menu ? (t.flags | tweens::kMenu) : (t.flags & static_cast<uint16_t>(~tweens::kMenu));
  });
}

Tween& Tween::SetLink(Object& target) {
  return Edit([&](Timing& t, Cold& c) {
    c.link = Ref<Object>(&target);
    // The flag must go with the link: when a new tween reuses this entry, Put resets the old link
    // only if the flag is set.
    t.flags |= tweens::kLinked;
  });
}

Tween& Tween::OnUpdate(TweenUpdateCallback callback) {
  return Edit([&](Timing& t, Cold& c) {
    t.flags |= tweens::kHasUpdate;
    c.onUpdate = std::move(callback);
  });
}

Tween& Tween::OnComplete(TweenCallback callback) {
  return Edit([&](Timing&, Cold& c) { c.onComplete = std::move(callback); });
}

Tween& Tween::RemoveOnComplete() {
  return Edit([&](Timing&, Cold& c) { c.onComplete.Reset(); });
}

Tween& Tween::From(float value) {
  if (TweenManager* m = Manager()) m->store_->SetFrom(*this, value);
  return *this;
}

// The overload must match the kind's value type: a Vec3 sets the start of a Move, a float leaves
// it alone.
Tween& Tween::From(Vec3 value) {
  if (TweenManager* m = Manager()) m->store_->SetFrom(*this, value);
  return *this;
}

Tween& Tween::From(Rgba value) {
  if (TweenManager* m = Manager()) m->store_->SetFrom(*this, value);
  return *this;
}

void Tween::Kill(bool complete) {
  if (TweenManager* m = Manager()) m->store_->Kill(*this, complete);
}

}  // namespace engine
