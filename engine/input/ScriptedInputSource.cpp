/*
 * Plays a timeline of input into the engine, frame by frame. Calls that add actions only append to
 * a list. Each BeginFrame runs those that are due, which queue events in a pointer tracker and a
 * key tracker, and then hands the trackers' state for the frame to Input. Actions due on one frame
 * run in the order added and share one pointer position, so a drag or release carries on from
 * where an earlier action left the pointer.
 */
#include "engine/input/ScriptedInputSource.h"

#include <algorithm>

#include "engine/core/EngineParts.h"
#include "engine/core/Task.h"
#include "engine/core/Input.h"

namespace engine {

namespace {
// Frame times are sums of float deltas: 1.0 s may arrive as 0.99999.
constexpr double kTimeSlack = 1e-4;
}  // namespace

ScriptedInputSource::ScriptedInputSource(Engine& engine) : engine_(engine) {}

ScriptedInputSource& ScriptedInputSource::Add(Action a) {
  actions_.push_back(a);
  return *this;
}

ScriptedInputSource& ScriptedInputSource::Press(InputTime at, Vec2 position) {
  return Add({.kind = Kind::Press, .at = at, .position = position});
}

ScriptedInputSource& ScriptedInputSource::Drag(InputTime from, InputTime until, Vec2 to) {
  if (until.unit != from.unit) until = from;  // mixed units: jump at the start
  return Add({.kind = Kind::Drag, .at = from, .until = until, .position = to});
}

ScriptedInputSource& ScriptedInputSource::Move(InputTime at, Vec2 position) {
  return Add({.kind = Kind::Move, .at = at, .position = position});
}

ScriptedInputSource& ScriptedInputSource::Release(InputTime at) { return Add({.kind = Kind::Release, .at = at}); }

ScriptedInputSource& ScriptedInputSource::Tap(InputTime at, Vec2 position) {
  Press(at, position);
  return Release(at);
}

ScriptedInputSource& ScriptedInputSource::PressKey(InputTime at, Key key, int frames) {
  return Add({.kind = Kind::Key, .at = at, .key = key, .frames = std::max(1, frames)});
}

ScriptedInputSource& ScriptedInputSource::Quit(InputTime at) { return Add({.kind = Kind::Quit, .at = at}); }

// Takes effect at once, not at a point of the timeline.
ScriptedInputSource& ScriptedInputSource::SetScreenSize(Vec2i size) {
  engine::InputOf(engine_).SetScreenSize(size);
  return *this;
}

int64_t ScriptedInputSource::nextFrame() const { return engine::TimeOf(engine_).frameCount() + 1; }

// A tap leaves the action list a frame before its release is reported, so the trackers' queues
// count too.
bool ScriptedInputSource::finished() const {
  return actions_.empty() && keyReleases_.empty() && !pointer_.hasPendingEvents() && !keys_.hasPendingEvents();
}

bool ScriptedInputSource::Reached(InputTime t, int64_t frame, double seconds) const {
  if (t.unit == InputTime::Unit::Frame) return static_cast<double>(frame) >= t.value;
  return seconds + kTimeSlack >= t.value;
}

double ScriptedInputSource::Progress(const Action& drag, int64_t frame, double seconds) const {
  // The same slack as in Reached: a drag ending at 1.0 s is complete on a frame that begins at
  // 0.99999.
  double now = drag.at.unit == InputTime::Unit::Frame ? static_cast<double>(frame) : seconds + kTimeSlack;
  double span = drag.until.value - drag.at.value;
  // A zero or backward span jumps straight to the target and avoids dividing by zero.
  if (span <= 0) return 1;
  return std::clamp((now - drag.at.value) / span, 0.0, 1.0);
}

void ScriptedInputSource::Run(Action& a, int64_t frame, double seconds) {
  switch (a.kind) {
    case Kind::Press:
      position_ = a.position;
      pointer_.Press(position_);
      a.done = true;
      break;
    case Kind::Move:
      position_ = a.position;
      pointer_.Move(position_);
      a.done = true;
      break;
    case Kind::Drag: {
      // Taken on the first run, since earlier actions may still move the pointer. From (100, 200)
      // to (300, 200) over frames 10 to 40, frame 25 gives t = 0.5 and (200, 200).
      if (!a.started) a.dragStart = position_;
      a.started = true;
      float t = static_cast<float>(Progress(a, frame, seconds));
      position_ = a.dragStart + (a.position - a.dragStart) * t;
      pointer_.Move(position_);
      a.done = t >= 1.0f;
      break;
    }
    case Kind::Release:
      pointer_.Release(position_);
      a.done = true;
      break;
    case Kind::Key:
      keys_.KeyDown(a.key);
      // Pressed on frame 10 for 3 frames, the key is held on 10, 11 and 12 and let go on 13.
      keyReleases_.push_back({a.key, frame + a.frames});
      a.done = true;
      break;
    case Kind::Quit:
      quit_ = true;
      a.done = true;
      break;
  }
}

void ScriptedInputSource::ReleaseKeys(int64_t frame) {
  std::erase_if(keyReleases_, [&](const KeyRelease& r) {
    if (r.frame > frame) return false;
    keys_.KeyUp(r.key);
    return true;
  });
}

bool ScriptedInputSource::BeginFrame() {
  const int64_t frame = nextFrame();
  const double seconds = engine::TimeOf(engine_).unscaledTime();
  // Releases are queued before new presses, so a key let go and pressed again on one frame goes
  // down anew. In the other order the press would be ignored as already held and the key would end
  // up released.
  ReleaseKeys(frame);
  for (Action& a : actions_)
    if (!a.done && Reached(a.at, frame, seconds)) Run(a, frame, seconds);
  std::erase_if(actions_, [](const Action& a) { return a.done; });
  Input& input = engine::InputOf(engine_);
  input.SetPointer(pointer_.NextFrame());
  std::set<Key> down, held;
  keys_.NextFrame(down, held);
  input.SetKeys(std::move(down), std::move(held));
  return !quit_;
}

}  // namespace engine
