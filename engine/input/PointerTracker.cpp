/*
 * Queues pointer events and replays them so that each frame shows at most one press or release.
 */
#include "engine/input/PointerTracker.h"

namespace engine {

bool PointerTracker::IsTransition(const Event& e) const {
  return (e.kind == Kind::Press && !held_) || (e.kind == Kind::Release && held_);
}

PointerState PointerTracker::NextFrame() {
  PointerState state;
  bool transitioned = false;
  while (!events_.empty()) {
    const Event e = events_.front();
    if (IsTransition(e)) {
      // The event stays queued with its position unread: press, release, press queued together
      // take three frames to report.
      if (transitioned) break;  // the next frame reports it
      transitioned = true;
      held_ = e.kind == Kind::Press;
      state.down = held_;
      state.up = !held_;
    }
    position_ = e.position;
    events_.pop_front();
  }
  state.held = held_;
  state.position = position_;
  return state;
}

}  // namespace engine
