/*
 * Plays one tap over three Update calls: down and held, then up, then a default pointer state that
 * clears the release. Idle writes nothing, and a Tap made while busy is dropped.
 */
#include "tools/autoplay/ScriptedTap.h"

#include "engine/core/EngineParts.h"
#include "engine/core/Input.h"

namespace tools {

void ScriptedTap::Tap(engine::Vec2 at) {
  if (busy()) return;
  at_ = at;
  phase_ = Phase::Down;
}

void ScriptedTap::Update() {
  engine::PointerState p;
  p.position = at_;
  switch (phase_) {
    case Phase::Idle:
      return;
    case Phase::Down:
      p.down = p.held = true;
      phase_ = Phase::Up;
      break;
    case Phase::Up:
      p.up = true;
      phase_ = Phase::Clear;
      break;
    case Phase::Clear:
      phase_ = Phase::Idle;
      break;
  }
  engine::InputOf(engine_).OverridePointer(p);
}

}  // namespace tools
