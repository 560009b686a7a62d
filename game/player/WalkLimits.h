#pragma once
// Keeps a walking character on the walkable area and out of the props: placed beside the
// character's Player, it checks every move before it is made. The floor is every collider on
// `floorLayers` (the dock's deck, the decks of bought plots); a pose counts as standing on it
// when a ray straight down finds floor under the body and under each corner of the roller.
// Props and railings are the colliders on `obstacleLayers`: the body (the lower sphere of
// its capsule) and the roller are swept along the move and stop short of what they meet,
// and the pose they end in must overlap none. A blocked move slides along what stops it or
// along a free axis, and a roller meeting a post or a corner square on slides off its
// nearer end; a turn that would swing the roller into a prop or out over the water
// is made in part or not at all.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

namespace QuendoLibrary {

class WalkLimits : public engine::Component {
  RR_TYPE(WalkLimits, "QuendoLibrary")

 public:
  engine::Ref<engine::CapsuleCollider> body;
  engine::Ref<engine::BoxCollider> roller;
  int32_t floorLayers = 0;
  int32_t obstacleLayers = 0;

  // Where a move from `from` toward `to` may end (the character's root position).
  engine::Vec3 LimitMove(engine::Vec3 from, engine::Vec3 to) const;
  // How far the character standing at `at` may turn from `from` toward `to`.
  engine::Quat LimitTurn(engine::Vec3 at, engine::Quat from, engine::Quat to) const;
  // The room the character needs beside a prop or an edge of the floor: its body's radius and
  // the roller's half width (the body alone without a roller).
  float SideRoom() const;

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  struct Shape {
    engine::Vec3 bodyCenter;  // lower sphere of the body, relative to the root
    float bodyRadius = 0;
    engine::Vec3 rollerCenter;  // relative to the root
    engine::Vec3 rollerHalf;
    engine::Quat rollerTurn;  // relative to the root
    bool hasRoller = false;
  };
  // The physics world of this component's engine, which every probe asks.
  engine::Physics physics() const { return engine::Physics(engine()); }
  Shape Measure() const;
  // What Measure() reads: the transforms' versions and the colliders' own sizes (as bits).
  struct ShapeInputs {
    uint64_t bodyCollider = 0, rollerCollider = 0;  // instance ids, 0 for none
    uint64_t rootVersion = 0, bodyVersion = 0, rollerVersion = 0;
    std::array<uint32_t, 11> sizes{};
    bool operator==(const ShapeInputs&) const = default;
  };
  ShapeInputs Inputs() const;
  // Measure()'s answer, measured again only when what it reads changed (the probes of the
  // stick, the move and the turn of one step all stand in the same pose).
  const Shape& CurrentShape() const;
  // Free distance along `motion` (at most its length) for the pose (at, q).
  // `normal` and `point` receive the face and the point of the nearest thing met
  // (unchanged when nothing is met).
  float Clearance(const Shape& s, engine::Vec3 at, engine::Quat q, engine::Vec3 motion, engine::Vec3& normal,
                  engine::Vec3& point) const;
  // Sideways off what the roller's front meets square on (a post, the corner of a stall):
  // along the roller, away from the point met, as long as the move; none when the point is
  // at the roller's middle or the body met it.
  engine::Vec3 OffTheEnd(const Shape& s, engine::Vec3 at, engine::Quat q, engine::Vec3 move, engine::Vec3 point) const;
  // Whether rays down find floor under the roller's corners and, with `body`, under his body.
  bool OnFloor(const Shape& s, engine::Vec3 at, engine::Quat q, bool body) const;
  // Whether the roller and, with `body`, the body in the pose (at, q) are out of every prop.
  bool Clear(const Shape& s, engine::Vec3 at, engine::Quat q, bool body) const;
  // The last pose found on the floor and out of the props, so the next step need not check
  // where he stands again: it holds while no collider of the floor or obstacle layers has
  // changed since (the physics world's clock for them, as the walk area keeps it).
  bool Checked(engine::Vec3 at, engine::Quat q) const;
  engine::LayerMask WalkLayers() const;
  static bool SameTurn(engine::Quat a, engine::Quat b);
  void Remember(engine::Vec3 at, engine::Quat q, bool ok) const;

  mutable bool shapeKept_ = false;
  mutable ShapeInputs shapeInputs_;
  mutable Shape shape_;
  mutable bool checked_ = false;
  mutable engine::Vec3 checkedAt_{};
  mutable engine::Quat checkedTurn_{};
  mutable engine::LayerMask checkedLayers_ = engine::LayerMask::None();
  mutable uint64_t checkedClock_ = 0;
};

}  // namespace QuendoLibrary
