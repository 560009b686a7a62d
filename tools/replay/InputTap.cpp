/*
 * Puts a tap in the pointer router's place for a source and lets it run the former source first
 * each frame, then read or overwrite the input state.
 */
#include "tools/replay/InputTap.h"

#include "engine/core/Engine.h"
#include "engine/ui/PointerRouter.h"

namespace tools::replay {

InputTap* InputTap::Install(engine::Engine& engine, Mode mode) {
  auto* router = dynamic_cast<engine::PointerRouter*>(engine.inputSource());
  if (!router) return nullptr;
  // Made without a source, because the old one is handed back only when the router takes the tap.
  auto tap = std::make_unique<InputTap>(engine, mode, nullptr);
  // Kept before the move: the router owns the tap from then on, and the caller gets a plain
  // pointer.
  InputTap* raw = tap.get();
  raw->source_ = router->ReplaceSource(std::move(tap));
  return raw;
}

InputTap::InputTap(engine::Engine& engine, Mode mode, std::unique_ptr<engine::InputSystem> source)
    : engine_(engine), mode_(mode), source_(std::move(source)) {}

bool InputTap::BeginFrame() {
  const bool keepRunning = source_ ? source_->BeginFrame() : true;
  if (mode_ == Mode::Record)
    frame_.ReadInput(engine_);
  else
    frame_.WriteInput(engine_);
  return keepRunning;
}

}  // namespace tools::replay
