#pragma once
// The tween library's manager: owns every running tween and advances them once per frame
// from the main loop (installed on the engine as its TweenSystem). Game code usually
// reaches it through the functions of Tweens.h; TweenManager::Of(engine) gives the
// engine's manager, installing one when the engine has none.
#include <cstdint>
#include <memory>

#include "engine/math/Math.h"
#include "engine/core/Systems.h"
#include "engine/tween/Fadable.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;
class Object;
class Transform;
class TweenStore;

using FloatGetter = SmallFunction<float(), 48>;
using FloatSetter = SmallFunction<void(float), 48>;
using ColorGetter = SmallFunction<Rgba(), 48>;
using ColorSetter = SmallFunction<void(Rgba), 48>;

class TweenManager final : public TweenSystem {
 public:
  TweenManager();
  ~TweenManager() override;

  static TweenManager& Of(Engine& engine);

  // Called by the main loop: delayed calls (and tweens set to unscaled time) advance by
  // the unscaled delta, all others by game time. Tweens made during an update start on
  // the next one.
  void Update(float deltaTime, float unscaledDeltaTime) override;

  // A number from `from` to `to`, reported to `onValue` on every update; the last update
  // passes `to` exactly.
  Tween Float(float from, float to, float duration, FloatCallback onValue);
  // Calls `callback` after `seconds` of unscaled time.
  Tween DelayedCall(float seconds, TweenCallback callback);
  // World position, local position and local scale of a transform, to a target value.
  Tween Move(Transform& target, Vec3 to, float duration);
  Tween LocalMove(Transform& target, Vec3 to, float duration);
  Tween Scale(Transform& target, Vec3 to, float duration);
  // Swings the local scale towards start + `punch` and back, about vibrato × duration
  // times (at least twice); swings past the start are scaled by `elasticity` (clamped to
  // [0, 1]). Ends exactly at the start scale.
  Tween PunchScale(Transform& target, Vec3 punch, float duration, int vibrato, float elasticity);
  // To the world point `to` in `jumps` hops of height `power`; ends exactly at `to`.
  // With `snapping` every position is rounded to whole units.
  Tween Jump(Transform& target, Vec3 to, float power, int jumps, float duration, bool snapping);
  // A value read and written through callables, bound to `link` (killed with it).
  Tween Property(Object& link, FloatGetter get, FloatSetter set, float to, float duration);
  Tween Property(Object& link, ColorGetter get, ColorSetter set, Rgba to, float duration);
  // The alpha of `target`, bound to `link` (usually the same object).
  Tween Fade(Object& link, Fadable& target, float alpha, float duration);

  // Holds every tween of the level group where it stands, unscaled ones and delayed calls
  // included, until released; menu tweens run on. Time scale 0 alone does not stop
  // delayed calls, which run on unscaled time.
  void HoldLevel(bool held);
  bool levelHeld() const;

  // Tweens not yet finished or killed.
  size_t ActiveCount() const;

 private:
  friend class Tween;
  // What its handles reach it through; cleared when it goes, so they then do nothing.
  std::shared_ptr<TweenManager*> self_;
  std::unique_ptr<TweenStore> store_;
};

}  // namespace engine
