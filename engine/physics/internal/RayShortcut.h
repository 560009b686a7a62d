#pragma once
// Answers a straight-down ray's "does it hit anything" without Bullet's ray test when the
// answer is certain: every collider on the ray's layers is a box or an upright cylinder
// (floors), or lies well away from the ray. Sweeps and overlap tests that pass well away
// from every collider's broadphase box are answered "nothing" the same way. A ray that passes near an edge or a shape of
// another kind is left to Bullet, so the answers are Bullet's own. The colliders of a mask
// are gathered once and kept while nothing on its layers changed (the ray cache's clock).
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/internal/GroundGrid.h"

namespace engine {

struct ColliderProxy;
class QueryFilter;

class RayShortcut {
 public:
  enum class Answer { Hit, Miss, Unsure };
  struct Gather {
    const std::vector<std::unique_ptr<ColliderProxy>>& colliders;
    const QueryFilter& filter;
    uint64_t stamp;  // a fresh clock reading, noted with the gathered colliders
  };

  // The colliders of a mask, kept for several queries in a row (a pose's floor probes, a
  // walk map's cells) until something on the mask's layers changes. `validSince`: the list
  // may be used when gathered after that clock reading and at `layerChanges`.
  struct List;
  const List& Colliders(uint32_t mask, bool triggers, uint64_t validSince, uint64_t layerChanges,
                        const Gather& gather) {
    return ListFor(mask, triggers, validSince, layerChanges, gather);
  }
  // A ray straight down at (x, z) from `top` to `bottom`.
  static Answer Classify(const List& l, float x, float z, float top, float bottom);
  // Which rays of a row straight down at (at[i].x, at[i].z), all from `top` to `bottom`, the
  // solid of the last certain hit surely answers (bit i for ray i, at most 64 rays): those
  // Classify answers Hit from that solid alone.
  static uint64_t HitsThroughLast(const List& l, std::span<const Vec3> at, float top, float bottom);
  // Whether a sphere of `radius` moved straight down at (x, z) from `top` to `bottom` surely
  // meets something: it starts clear above an upright box or cylinder, well inside the flat
  // top, and ends sunk into it.
  static bool SphereSurelyHits(const List& l, float x, float z, float radius, float top, float bottom);
  // Whether everything a query covers, the world box from `lo` to `hi`, surely meets
  // nothing: it overlaps no collider's broadphase box, with a margin to spare. Bullet's
  // sweeps and overlap tests look only at colliders whose broadphase box their own box
  // (the shape's box grown along the sweep) reaches.
  static bool BoxMisses(const List& l, const btVector3& lo, const btVector3& hi);

 private:
  struct Solid {
    enum class Kind { Box, Cylinder, Other } kind = Kind::Other;
    btVector3 origin, axisX, axisZ;  // the collider's pose in the ground plane
    btVector3 half;                  // half extents (a cylinder's radius in x)
    btVector3 leafMin, leafMax;      // the box Bullet's broadphase tests the ray against
    // The bounds the tests compare with, worked out once per solid instead of per ray.
    struct Bounds {
      float outMinX, outMaxX, outMinZ, outMaxZ, outMinY, outMaxY;  // the leaf grown by the outer band
      float inMinX, inMaxX, inMinZ, inMaxZ;                        // the leaf shrunk by the inner band
      float topOut, bottomOut, topIn, rimIn;  // the top and bottom beyond the bands; the top and its rim inside
      float sideOutX, sideOutZ, sideInX, sideInZ;  // a box's sides (a cylinder's radius in x) beyond and inside
    } b;
  };
  static Solid::Bounds BoundsOf(const Solid& s);

 public:
  struct List {
    uint32_t mask = 0;
    bool triggers = false;
    uint64_t gatheredAt = 0;  // 0: empty
    uint64_t layerChanges = 0;
    std::vector<Solid> solids;
    GroundGrid near;  // which solids each part of the ground may meet
    // The solid the last certain hit went through: rays come in runs over the same deck.
    mutable uint32_t lastHit = 0;
  };

 private:
  List& ListFor(uint32_t mask, bool triggers, uint64_t validSince, uint64_t layerChanges, const Gather& gather);
  static Solid Describe(const btCollisionObject& o);
  static Answer Test(const Solid& s, float x, float z, float top, float bottom);

  std::array<List, 4> lists_;
  size_t nextList_ = 0;
};

}  // namespace engine
