/*
 * Feeds a recorded run back into an engine and checks it against the recorded digests. Start has
 * to succeed first, since BeforeFrame gives none without a tap. After that a frame is BeforeFrame,
 * the engine's step with the returned delta, then AfterFrame, which uses the input reader's frame
 * count to find the digest that is due.
 */
#include "tools/replay/ReplayPlayer.h"

#include "engine/core/Engine.h"
#include "engine/ui/Joystick.h"
#include "game/player/Fisherman.h"
#include "tools/replay/InputTap.h"

namespace tools::replay {
namespace {

std::string WithThousands(int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Works from the right, so an insert does not shift the places still to come: 1234567 gets a
  // comma at 4, then at 1, and becomes 1,234,567.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return (value < 0 ? "-" : "") + digits;
}

}  // namespace

// The reader views the bytes of the member file_, not of the moved-from parameter, so file_ must
// stay declared before input_.
ReplayPlayer::ReplayPlayer(engine::Engine& engine, ReplayFile file, OnDifference onDifference)
    : engine_(engine), file_(std::move(file)), onDifference_(onDifference), input_(file_.input, file_.frames) {}

bool ReplayPlayer::Start() { return (tap_ = InputTap::Install(engine_, InputTap::Mode::Replay)) != nullptr; }

std::optional<float> ReplayPlayer::BeforeFrame() {
  InputFrame frame;
  if (!tap_ || !input_.Next(frame)) return std::nullopt;
  tap_->SetNext(frame);
  if (frame.stick) {
    Fisherman* fisherman = engine_.FindObjectOfType<Fisherman>();
    if (engine::Joystick* stick = fisherman ? fisherman->joystick.Get() : nullptr) stick->RestoreInput(*frame.stick);
  }
  return frame.delta;
}

bool ReplayPlayer::AfterFrame() {
  const int64_t frame = input_.frame();
  while (nextDigest_ < file_.digests.size() && file_.digests[nextDigest_].frame < frame) ++nextDigest_;
  if (nextDigest_ >= file_.digests.size() || file_.digests[nextDigest_].frame != frame) return true;
  const StateDigest& recorded = file_.digests[nextDigest_++];
  ++checked_;
  const std::vector<std::string> differences =
      StateDigest::Differences(recorded, StateDigest::Read(engine_, frame, recorded.second));
  // Only the first difference is kept. Later digests still count in checked_ but return true, so a
  // caller that stops has to act on the first false.
  if (differences.empty() || !difference_.empty()) return true;
  difference_ = "at second " + std::to_string(recorded.second) + " (frame " + WithThousands(frame) + "): ";
  for (size_t i = 0; i < differences.size(); ++i) difference_ += (i ? "; " : "") + differences[i];
  return onDifference_ == OnDifference::GoOn;
}

}  // namespace tools::replay
