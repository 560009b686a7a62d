#pragma once
// A handle to a running tween: a slot and a generation count in the tween manager that made
// it, which it reaches through a shared cell the manager clears when it goes. A handle to a
// tween that has finished or was killed (or to one of a manager that is gone) reads as not
// playing, and its operations do nothing. Options are
// chainable:
//   engine::tween::Float(engine(), 0, 1, 1, [this](float x) { Fly(x); }).SetLink(*this).OnComplete([this] { Land(); });
#include <cstdint>
#include <memory>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SmallFunction.h"

namespace engine {

class Object;
class TweenManager;

// Restart: every play runs from the start. Yoyo: every second play runs backwards.
// Incremental: every play continues from where the previous one ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };
template <>
struct EnumNames<LoopType> {
  static constexpr EnumName kNames[] = {{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}};
};

// Level tweens (the default) stand still while the manager holds the level, as the pause
// menu does; menu tweens (the menus' own animations) run on.
enum class TweenGroup : uint8_t { Level, Menu };

// Callbacks are stored inline when their captures fit (32 bytes; 24 for OnUpdate and 16
// for the value callback of a float tween, the hot path);
// larger captures are boxed once, when the tween is made.
using TweenCallback = SmallFunction<void(), 32>;
using TweenUpdateCallback = SmallFunction<void(), 24>;
using FloatCallback = SmallFunction<void(float), 16>;

class Tween {
 public:
  Tween() = default;

  // True from creation (including its delay) until it completes or is killed.
  bool IsPlaying() const;

  Tween& SetEase(Ease ease);
  // Seconds before the tween starts; start values are read when it starts.
  Tween& SetDelay(float seconds);
  // `count` plays in all (1: once; -1: endless), repeated as `type` says.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Unscaled time ignores the game's time scale (delayed calls use it by default).
  Tween& SetUnscaledTime(bool unscaled = true);
  Tween& SetGroup(TweenGroup group);
  // Kills the tween, silently, when `target` is destroyed. Tweens of a transform are
  // linked to its scene object already; link any tween whose callbacks use an object.
  Tween& SetLink(Object& target);
  // Called after every update of the tween's value.
  Tween& OnUpdate(TweenUpdateCallback callback);
  Tween& OnComplete(TweenCallback callback);
  Tween& RemoveOnComplete();
  // Sets the start value. For tweens of a transform or a property it is applied at once.
  Tween& From(float value);
  Tween& From(Vec3 value);
  Tween& From(Rgba value);

  // Stops the tween. With `complete`, it first jumps to its end state (one last update)
  // and runs its completion callback once.
  void Kill(bool complete = false);

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenManager;
  friend class TweenStore;
  Tween(uint32_t slot, uint32_t generation, std::shared_ptr<TweenManager*> owner)
      : owner_(std::move(owner)), slot_(slot), generation_(generation) {}
  TweenManager* Manager() const;
  // Runs f(timing, cold) on the tween of a live handle.
  template <class F>
  Tween& Edit(F&& f);

  std::shared_ptr<TweenManager*> owner_;  // the manager that made it; none once it is gone
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0: none
};

}  // namespace engine
