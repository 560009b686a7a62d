/*
 * Builds a replay from a live run by bracketing each frame. BeforeFrame notes the delta and any
 * stick push made since the last frame; AfterFrame joins them with what the tap captured and
 * appends the result. next_ carries the first half to the second, so the calls must alternate
 * around the engine's step.
 */
#include "tools/replay/ReplayRecorder.h"

#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/ui/Joystick.h"
#include "game/player/Fisherman.h"
#include "tools/replay/InputTap.h"

namespace tools::replay {
namespace {

// Compares bits, not values: 0 and -0 count as different, and a NaN matches itself.
bool Same(engine::Vec2 a, engine::Vec2 b) { return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0; }

}  // namespace

ReplayRecorder::ReplayRecorder(engine::Engine& engine, ReplayHeader header, size_t byteLimit)
    : engine_(engine), header_(std::move(header)), byteLimit_(byteLimit) {}

bool ReplayRecorder::Start() { return (tap_ = InputTap::Install(engine_, InputTap::Mode::Record)) != nullptr; }

engine::Joystick* ReplayRecorder::Stick() const {
  Fisherman* fisherman = engine_.FindObjectOfType<Fisherman>();
  return fisherman ? fisherman->joystick.Get() : nullptr;
}

void ReplayRecorder::BeforeFrame(float delta) {
  next_ = InputFrame{};
  next_.delta = delta;
  // A scripted player pushes the stick between frames; a thumb moves it inside a frame,
  // from the input, which is recorded anyway. A new stick starts at rest.
  if (engine::Joystick* stick = Stick()) {
    const engine::Vec2 before = stick == stick_.Get() ? stickAfter_ : engine::Vec2{};
    if (!Same(stick->input(), before)) next_.stick = stick->input();
  }
}

void ReplayRecorder::AfterFrame() {
  if (full_ || !tap_) return;
  // The tap's frame replaces all of next_, so the push and delta noted by BeforeFrame are set
  // aside here and put back afterwards.
  const std::optional<engine::Vec2> push = next_.stick;
  const float delta = next_.delta;
  next_ = tap_->recorded();
  next_.delta = delta;
  next_.stick = push;
  input_.Add(next_);
  engine::Joystick* stick = Stick();
  stick_ = engine::Ref<engine::Joystick>(stick);
  stickAfter_ = stick ? stick->input() : engine::Vec2{};
  const auto second = static_cast<int64_t>(std::floor(engine_.time().unscaledTime()));
  // A digest falls on the first frame to reach a new second: 0.98, 1.01, 1.04 give one, at 1.01. A
  // jump from 1.9 to 4.2 also gives one, for second 4.
  if (second > second_) {
    second_ = second;
    digests_.push_back(StateDigest::Read(engine_, input_.frames(), second));
  }
  // The + 1 keeps a slot for the closing digest, so the total stays within kMaxDigests.
  if (input_.size() >= byteLimit_ || input_.frames() >= kMaxFrames || digests_.size() + 1 >= kMaxDigests) {
    full_ = true;
    // Taken now because the run goes on: File would otherwise read a later state and label it with
    // the last recorded frame.
    if (digests_.empty() || digests_.back().frame != input_.frames()) digests_.push_back(StateDigest::Read(engine_, input_.frames(), second));
    engine_.log().Warning("The replay is full at frame " + std::to_string(input_.frames()) +
                          "; the rest of the run is not recorded.");
  }
}

ReplayFile ReplayRecorder::File() const {
  ReplayFile f;
  f.header = header_;
  f.frames = input_.frames();
  f.input = input_.bytes();
  f.digests = digests_;
  // This reads the engine as it stands, so File has to be called before the next frame changes the
  // state.
  if (f.frames > 0 && (f.digests.empty() || f.digests.back().frame != f.frames))
    f.digests.push_back(StateDigest::Read(engine_, f.frames, static_cast<int64_t>(std::floor(engine_.time().unscaledTime()))));
  return f;
}

}  // namespace tools::replay
