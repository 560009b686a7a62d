#pragma once
// The loop's lists of components per pass: those waiting for their first frame, those whose
// physics-step, frame or late-frame hook is due (enabled, on an active object, overriding
// it), and those with frame tasks. A component's membership follows its state through
// Refresh, which Component calls whenever that state changes (SyncEnabledHook for enabling,
// disabling and destruction; the first frame; its task list).
#include <cstdint>

#include "engine/core/HookList.h"

namespace engine {

class Component;

class HookLists {
 public:
  void Refresh(Component& c);
  // The component goes: it leaves every list.
  void Leave(Component& c);

  HookList firstFrame;
  HookList physicsStep;
  HookList frame;
  HookList lateFrame;
  HookList tasks;

 private:
  enum Member : uint8_t { kFirstFrame = 1, kPhysicsStep = 2, kFrame = 4, kLateFrame = 8, kTasks = 16 };
  static uint8_t Wanted(const Component& c);
  void Apply(Component& c, uint8_t wanted);
};

}  // namespace engine
