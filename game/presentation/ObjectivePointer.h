#pragma once
// An arrow on the ground in front of the fisherman that points the way to what to do next:
// the roe shop when his container is full; the cheapest plot or upgrade his gold pays for in
// full; otherwise the nearest fish that still holds roe, or the roe shop while he carries any
// roe. With none of these he is never left without a lead: the arrow takes him to the idle
// fisherman, whose timer always brings gold and whose walk takes the emptied fish out of
// view so that they refill; without one, to the spot of his walk area farthest from the
// fish, from where they leave the view and refill.
// It points along the first leg of a path round counters and props (ObjectivePointerRoute),
// bobs along its direction, and hides when there is nothing to point at, when he stands at
// the target already, or while he cannot be steered (his joystick hidden). The choice reads
// the engine's per-type lists of shops, plots and fish each late frame.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/presentation/ObjectivePointerRoute.h"

class Fisherman;

namespace engine {
class Engine;
}

namespace QuendoLibrary {

class WalkArea;

class ObjectivePointer : public engine::Component {
  RR_TYPE(ObjectivePointer, "QuendoLibrary")

 public:
  enum class Objective : int32_t { None, Sell, Buy, Roll, Idle };
  struct Goal {
    Objective kind = Objective::None;
    engine::Vec3 at{};
  };
  // What the fisherman standing at `from` should do next in the loaded levels; with his walk
  // area, the lead when nothing else is left can be the spot farthest from the fish.
  static Goal Choose(const engine::Engine& e, engine::Vec3 from, const WalkArea* area = nullptr);

  engine::Ref<Fisherman> fisherman;
  engine::Ref<engine::SceneObject> arrow;
  float distance = 1.5f;    // metres ahead of his feet
  float height = 0.06f;     // above his feet
  float hideWithin = 1.8f;  // metres from the target
  float bob = 0.18f;        // metres along its direction
  float bobRate = 2.2f;     // bobs a second

  Goal goal() const { return goal_; }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnLateFrame() override;

 private:
  bool Steerable() const;
  Goal goal_;
  ObjectivePointerRoute route_;
};

}  // namespace QuendoLibrary
