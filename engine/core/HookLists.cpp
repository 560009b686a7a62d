/*
 * Computes which passes a component should be in as a bit mask, compares it with the mask stored
 * on the component, and updates just the lists that differ.
 */
#include "engine/core/HookLists.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentHooks.h"

namespace engine {

uint8_t HookLists::Wanted(const Component& c) {
  uint8_t wanted = 0;
  if (c.enableHookActive_) {
    if (!c.started_) wanted |= kFirstFrame;
    if (c.overriddenHooks_ & ComponentHooks::kPhysicsStep) wanted |= kPhysicsStep;
    if (c.overriddenHooks_ & ComponentHooks::kFrame) wanted |= kFrame;
    if (c.overriddenHooks_ & ComponentHooks::kLateFrame) wanted |= kLateFrame;
  }
  // Tasks count even while the enable hook is inactive.
  if (!c.tasks_.empty()) wanted |= kTasks;
  return wanted;
}

void HookLists::Refresh(Component& c) {
  // Not registered (yet or any more): in no list.
  if (c.registryIndex() == Component::kUnregistered) return;
  Apply(c, Wanted(c));
}

void HookLists::Leave(Component& c) { Apply(c, 0); }

void HookLists::Apply(Component& c, uint8_t wanted) {
  // Going from 5 (first frame, frame) to 20 (frame, tasks) gives 17: leave firstFrame, join tasks,
  // frame untouched.
  const uint8_t change = wanted ^ c.hookLists_;
  if (!change) return;
  // The order must match the Member bits, lowest first.
  HookList* lists[] = {&firstFrame, &physicsStep, &frame, &lateFrame, &tasks};
  for (int i = 0; i < 5; ++i) {
    const uint8_t bit = static_cast<uint8_t>(1u << i);
    if (!(change & bit)) continue;
    if (wanted & bit)
      lists[i]->Insert(&c);
    else
      lists[i]->Remove(&c);
  }
  c.hookLists_ = wanted;
}

}  // namespace engine
