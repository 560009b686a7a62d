#pragma once
// Which of the loop's per-frame hooks and of the physics event hooks a component type
// overrides. The loop calls each per-frame hook only on the components whose type overrides
// it (see HookLists), and physics events skip components that take none of their kind, so a
// component that only reacts to its enabled state costs nothing per frame or per event.
// Components made without knowing their type (plain Attach) count as overriding them all.
#include <cstdint>
#include <type_traits>

namespace engine {

class Collider;
class Component;
struct Collision;

struct ComponentHooks {
  enum Bits : uint8_t { kPhysicsStep = 1, kFrame = 2, kLateFrame = 4, kTriggerEvents = 8, kContactEvents = 16, kAll = 31 };

  template <class T>
  static constexpr uint8_t Of() {
    uint8_t bits = 0;
    if (Overrides<T>(kPhysicsStep)) bits |= kPhysicsStep;
    if (Overrides<T>(kFrame)) bits |= kFrame;
    if (Overrides<T>(kLateFrame)) bits |= kLateFrame;
    if (Overrides<T>(kTriggerEnter) || Overrides<T>(kTriggerStay) || Overrides<T>(kTriggerExit)) bits |= kTriggerEvents;
    if (Overrides<T>(kContactBegin) || Overrides<T>(kContactStay) || Overrides<T>(kContactEnd)) bits |= kContactEvents;
    return bits;
  }

  // Notes T's hooks on a component just made as a T.
  template <class T>
  static void Mark(T& component) {
    component.overriddenHooks_ = Of<T>();
  }

 private:
  enum Hook { kTriggerEnter = 100, kTriggerStay, kTriggerExit, kContactBegin, kContactStay, kContactEnd };

  // &T::Hook names Component's own function exactly when no class down to T overrides it;
  // an override T cannot name from here (declared private) counts as overriding.
#define RR_OVERRIDES(HOOK, SIGNATURE)                                                    \
  if constexpr (requires { &T::HOOK; })                                                 \
    return !std::is_same_v<decltype(&T::HOOK), SIGNATURE>;                               \
  else                                                                                   \
    return true
  template <class T>
  static constexpr bool Overrides(int hook) {
    switch (hook) {
      case kPhysicsStep: { RR_OVERRIDES(OnPhysicsStep, void (Component::*)()); }
      case kFrame: { RR_OVERRIDES(OnFrame, void (Component::*)()); }
      case kLateFrame: { RR_OVERRIDES(OnLateFrame, void (Component::*)()); }
      case kTriggerEnter: { RR_OVERRIDES(OnTriggerEnter, void (Component::*)(Collider&)); }
      case kTriggerStay: { RR_OVERRIDES(OnTriggerStay, void (Component::*)(Collider&)); }
      case kTriggerExit: { RR_OVERRIDES(OnTriggerExit, void (Component::*)(Collider&)); }
      case kContactBegin: { RR_OVERRIDES(OnContactBegin, void (Component::*)(const Collision&)); }
      case kContactStay: { RR_OVERRIDES(OnContactStay, void (Component::*)(const Collision&)); }
      default: { RR_OVERRIDES(OnContactEnd, void (Component::*)(const Collision&)); }
    }
  }
#undef RR_OVERRIDES
};

}  // namespace engine
