#pragma once
// Which of the loop's per-frame hooks a component type overrides. The loop calls each of
// those hooks only on the components whose type overrides it (see HookLists), so a
// component that only reacts to events or to its enabled state costs nothing per frame.
// Components made without knowing their type (plain Attach) count as overriding them all.
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

struct ComponentHooks {
  enum Bits : uint8_t { kPhysicsStep = 1, kFrame = 2, kLateFrame = 4, kAll = 7 };

  template <class T>
  static constexpr uint8_t Of() {
    uint8_t bits = 0;
    // &T::Hook names Component's own function exactly when no class down to T overrides it;
    // an override T cannot name from here (declared private) counts as overriding.
    if constexpr (requires { &T::OnPhysicsStep; }) {
      if (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) bits |= kPhysicsStep;
    } else {
      bits |= kPhysicsStep;
    }
    if constexpr (requires { &T::OnFrame; }) {
      if (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) bits |= kFrame;
    } else {
      bits |= kFrame;
    }
    if constexpr (requires { &T::OnLateFrame; }) {
      if (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) bits |= kLateFrame;
    } else {
      bits |= kLateFrame;
    }
    return bits;
  }

  // Notes T's hooks on a component just made as a T.
  template <class T>
  static void Mark(T& component) {
    component.overriddenHooks_ = Of<T>();
  }
};

}  // namespace engine
