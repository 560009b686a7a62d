#pragma once
// The tween library's entry points for game code:
//   engine::tween::Jump(transform(), spot, 1.5f, 2, 0.8f).SetEase(Ease::Flash).OnComplete(...);
//   engine::tween::DelayedCall(engine(), 0.3f, [this] { Convert(); }).SetLink(*this);
// Every tween belongs to the manager of one engine: a transform's or a component's own, or
// the one named. Tweens of a transform die with its object. See TweenManager.h for what each
// kind does.
#include <concepts>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

inline TweenManager& Of(Transform& t) { return TweenManager::Of(t.gameObject().engine()); }

inline Tween Float(Engine& engine, float from, float to, float duration, FloatCallback onValue) {
  return TweenManager::Of(engine).Float(from, to, duration, std::move(onValue));
}
inline Tween DelayedCall(Engine& engine, float seconds, TweenCallback callback) {
  return TweenManager::Of(engine).DelayedCall(seconds, std::move(callback));
}
inline Tween Move(Transform& t, Vec3 to, float duration) { return Of(t).Move(t, to, duration); }
inline Tween LocalMove(Transform& t, Vec3 to, float duration) { return Of(t).LocalMove(t, to, duration); }
inline Tween Scale(Transform& t, Vec3 to, float duration) { return Of(t).Scale(t, to, duration); }
inline Tween Scale(Transform& t, float to, float duration) { return Of(t).Scale(t, {to, to, to}, duration); }
inline Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1) {
  return Of(t).PunchScale(t, punch, duration, vibrato, elasticity);
}
inline Tween Jump(Transform& t, Vec3 to, float power, int jumps, float duration, bool snapping = false) {
  return Of(t).Jump(t, to, power, jumps, duration, snapping);
}
// A property of a component, which the tween is linked to.
inline Tween Property(Component& link, FloatGetter get, FloatSetter set, float to, float duration) {
  return TweenManager::Of(link.engine()).Property(link, std::move(get), std::move(set), to, duration);
}
inline Tween Property(Component& link, ColorGetter get, ColorSetter set, Rgba to, float duration) {
  return TweenManager::Of(link.engine()).Property(link, std::move(get), std::move(set), to, duration);
}
// The alpha of a component that is fadable (a UI image).
template <class T>
  requires std::derived_from<T, Component> && std::derived_from<T, Fadable>
Tween Fade(T& target, float alpha, float duration) {
  return TweenManager::Of(target.engine()).Fade(target, target, alpha, duration);
}

}  // namespace engine::tween
