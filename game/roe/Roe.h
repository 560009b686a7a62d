#pragma once
// A collectable roe. Launched from a fish's mouth, it jumps onto the ground and becomes
// collectable when it lands; the fisherman's touch, its own timer or the roe shop then hands
// it to the container. Collection is a one-second flight along a curve that peaks 10 units
// above the container; the roe's currency is credited when the flight starts, and the roe
// shrinks from 0.5 s and is destroyed at 1.5 s.
#include "engine/core/Component.h"
#include "engine/core/ObjectPool.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/player/IInteractable.h"
#include "game/roe/RoeData.h"

class Fisherman;
class RoeContainer;

class Roe : public engine::Component, public IInteractable<Fisherman> {
  RR_TYPE(Roe, "")

 public:
  // Jumps to the world point `position` and starts the self-collection timer, as a new
  // roe (one reused from the pool forgets its last collection). `exitTime` is not used.
  void Launch(float exitTime, engine::Vec3 position);
  // Hands this roe to RoeContainer::instance().
  void IdleCollect();
  // Starts the collection flight into `container` if collectable and not yet collected.
  void OnCollected(RoeContainer* container);

  // The fisherman's enter trigger hands the roe to him, and so to his container.
  void OnInteractEnter(Fisherman* source) override;
  // A landed roe still in his reach (refused while the container was full, or landed at
  // his feet) goes to him as soon as his container has room; a full one is not asked again.
  void OnInteractStay(Fisherman* source) override;
  void OnInteractExit(Fisherman* /*source*/) override {}

  engine::Ref<RoeData> brain;
  bool isCollected = false;    // a flight has started; never reset
  bool isCollectable = false;  // the launch jump has landed; never reset
  engine::Tween idleCollectTween;
  // Where the roe goes when its collection is over (none: it is destroyed). Set by whoever
  // took it from the pool; a launch starts it afresh.
  engine::ObjectPool* pool = nullptr;
  // The flight of the most recently started collection, shared by every roe of the run
  // (RoeState): only it closes the container when it ends.
  static engine::Tween& lastMovementTween();

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Component::VisitFields(v);
    v.Field("brain", brain);
  }

 private:
  void Fly(float x);
  void Credit();

  engine::Vec3 startPos{};
  engine::Ref<RoeContainer> flightContainer;
};
