#pragma once
// Turns a stream of pointer events (press, move, release) into one PointerState per frame.
// A frame shows at most one transition, so a press and release that arrive between two
// frames still read as "went down" on one frame and "went up" on the next: no click is lost.
#include <deque>

#include "engine/core/Input.h"

namespace engine {

class PointerTracker {
 public:
  void Press(Vec2 position) { events_.push_back({Kind::Press, position}); }
  void Move(Vec2 position) { events_.push_back({Kind::Move, position}); }
  void Release(Vec2 position) { events_.push_back({Kind::Release, position}); }

  // Consumes events up to (not including) the second transition and returns the state of
  // the frame about to run.
  PointerState NextFrame();

  bool held() const { return held_; }
  bool hasPendingEvents() const { return !events_.empty(); }

 private:
  enum class Kind { Press, Move, Release };
  struct Event {
    Kind kind;
    Vec2 position;
  };
  // Whether `e` changes the held flag (a press while held is only a move).
  bool IsTransition(const Event& e) const;

  std::deque<Event> events_;
  Vec2 position_{};
  bool held_ = false;
};

}  // namespace engine
