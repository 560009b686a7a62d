#pragma once
// Turns key down and up events into this frame's "went down" and "is held" sets. A key
// pressed and released between two frames reads as down (and held) on one frame and is
// released on the next.
#include <set>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

class KeyTracker {
 public:
  void KeyDown(Key key) { events_.push_back({key, true}); }
  void KeyUp(Key key) { events_.push_back({key, false}); }

  // Applies the events that arrived since the last frame and writes the frame's sets.
  void NextFrame(std::set<Key>& down, std::set<Key>& held);

  bool hasPendingEvents() const { return !events_.empty(); }

 private:
  struct Event {
    Key key;
    bool pressed;
  };
  std::vector<Event> events_;
  std::set<Key> held_;
};

}  // namespace engine
