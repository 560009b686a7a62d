#include "engine/input/KeyTracker.h"

namespace engine {

void KeyTracker::NextFrame(std::set<Key>& down, std::set<Key>& held) {
  down.clear();
  std::vector<Event> deferred;
  std::set<Key> waiting;  // keys whose later events belong to the next frame
  for (const Event& e : events_) {
    if (waiting.count(e.key)) {
      deferred.push_back(e);
    } else if (e.pressed) {
      if (held_.insert(e.key).second) down.insert(e.key);
    } else if (down.count(e.key)) {
      // Released in the frame it went down: keep it held for this frame.
      waiting.insert(e.key);
      deferred.push_back(e);
    } else {
      held_.erase(e.key);
    }
  }
  events_ = std::move(deferred);
  held = held_;
}

}  // namespace engine
