/*
 * Builds the value side of each kind of tween and hands it to the store with a duration, starting
 * flags and an optional link; the store returns the handle. Transform and property tweens get only
 * their target and end value here, because Begin reads the start later, while a float tween gets
 * both ends up front. The manager, its store and their handles share one cell with the manager's
 * address, so clearing that cell cuts off all the handles at once.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/TweenStore.h"

namespace engine {
// `self_` must stay declared before `store_`: members are initialized in declaration order, and
// the store copies the cell.
TweenManager::TweenManager()
    : self_(std::make_shared<TweenManager*>(this)), store_(std::make_unique<TweenStore>(self_)) {}

// Cleared first, so a callback run while the store goes finds its handles dead.
TweenManager::~TweenManager() { *self_ = nullptr; }

TweenManager& TweenManager::Of(Engine& engine) {
  if (auto* m = dynamic_cast<TweenManager*>(engine.tweens())) return *m;
  assert(!engine.tweens() && "the engine runs another tween system");
  auto manager = std::make_unique<TweenManager>();
  // Taken before the move, which empties `manager`; the object itself stays at the same address.
  TweenManager& ref = *manager;
  engine.SetTweens(std::move(manager));
  return ref;
}


void TweenManager::Update(float deltaTime, float unscaledDeltaTime) { store_->Update(deltaTime, unscaledDeltaTime); }

size_t TweenManager::ActiveCount() const { return store_->ActiveCount(); }

void TweenManager::HoldLevel(bool held) { store_->HoldLevel(held); }

bool TweenManager::levelHeld() const { return store_->levelHeld(); }

Tween TweenManager::Float(float from, float to, float duration, FloatCallback onValue) {
  return store_->Create(tweens::FloatTween{from, to, std::move(onValue)}, duration, 0, nullptr);
}

Tween TweenManager::DelayedCall(float seconds, TweenCallback callback) {
  // The wait is the tween's duration, not its delay, and the call is its completion callback. A
  // later OnComplete therefore replaces the call, and RemoveOnComplete cancels it.
  Tween t = store_->Create(tweens::DelayTween{}, seconds, tweens::kUnscaled, nullptr);
  t.OnComplete(std::move(callback));
  return t;
}

namespace {
// Leaves `from` unset: a delayed tween sets out from where the target stands when the delay ends,
// unless From fixed the start.
tweens::TransformTween TransformKind(Transform& target, Vec3 to, tweens::TransformChannel channel) {
  tweens::TransformTween k;
  k.target = &target;
  k.to = to;
  k.channel = channel;
  return k;
}
}  // namespace

Tween TweenManager::Move(Transform& target, Vec3 to, float duration) {
  return store_->Create(TransformKind(target, to, tweens::TransformChannel::Position), duration, 0,
                        &target.gameObject());
}

Tween TweenManager::LocalMove(Transform& target, Vec3 to, float duration) {
  return store_->Create(TransformKind(target, to, tweens::TransformChannel::LocalPosition), duration, 0,
                        &target.gameObject());
}

Tween TweenManager::Scale(Transform& target, Vec3 to, float duration) {
  return store_->Create(TransformKind(target, to, tweens::TransformChannel::LocalScale), duration, 0,
                        &target.gameObject());
}

Tween TweenManager::PunchScale(Transform& target, Vec3 punch, float duration, int vibrato, float elasticity) {
  tweens::PunchTween k;
  k.target = &target;
  k.punch = punch;
  // Vibrato 10 over 0.5 s gives 5 swings; vibrato 4 over 0.3 s gives 1.2, rounded to 1 and raised
  // to 2.
  k.oscillations = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  k.elasticity = mathf::Clamp01(elasticity);
  return store_->Create(std::move(k), duration, 0, &target.gameObject());
}

Tween TweenManager::Jump(Transform& target, Vec3 to, float power, int jumps, float duration, bool snapping) {
  tweens::JumpTween k;
  k.target = &target;
  k.to = to;
  k.power = power;
  // With 0 jumps the parabola would stay flat and the target would slide along the line.
  k.jumps = std::max(1, jumps);
  k.snapping = snapping;
  return store_->Create(std::move(k), duration, 0, &target.gameObject());
}

Tween TweenManager::Property(Object& link, FloatGetter get, FloatSetter set, float to, float duration) {
  tweens::PropertyTween<float> k;
  // An empty getter leaves the start at zero unless From sets it.
  k.get = std::move(get);
  k.set = std::move(set);
  k.to = to;
  return store_->Create(std::move(k), duration, 0, &link);
}

Tween TweenManager::Property(Object& link, ColorGetter get, ColorSetter set, Rgba to, float duration) {
  tweens::PropertyTween<Rgba> k;
  k.get = std::move(get);
  k.set = std::move(set);
  k.to = to;
  return store_->Create(std::move(k), duration, 0, &link);
}

// The callables hold a bare pointer to `target`, and only the end of `link` kills the tween, so
// `link` must not outlive `target`.
Tween TweenManager::Fade(Object& link, Fadable& target, float alpha, float duration) {
  Fadable* f = &target;
  return Property(link, [f] { return f->GetAlpha(); }, [f](float a) { f->SetAlpha(a); }, alpha, duration);
}

}  // namespace engine
