/*
 * Instantiates two grids around the object's position, fish towards negative z and roe towards
 * positive z. An unset template skips its grid, and each call to Populate adds a further set.
 */
#include "game/sandbox/StressField.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "game/roe/Roe.h"

using engine::Vec3;

namespace {
constexpr int kFishPerRow = 20;
constexpr float kFishSpacingX = 3.0f, kFishSpacingZ = 4.0f;
constexpr int kRoePerRow = 50;
constexpr float kRoeSpacing = 0.6f;  // apart: landed roe do not touch
}  // namespace

void StressField::Populate() {
  engine::Engine& e = engine();
  const Vec3 origin = transform().position();
  if (const engine::ObjectTemplate* t = fish.Get())
    for (int32_t i = 0; i < fishCount; ++i) {
      // The row number starts at 1, which keeps both grids off the origin. Fish 45 is in column 5,
      // row 2, so it lands at x = 15, z = -12.
      const Vec3 at{float(i % kFishPerRow) * kFishSpacingX, 0, -float(i / kFishPerRow + 1) * kFishSpacingZ};
      e.Instantiate(*t, origin + at, engine::Quat{});
    }
  if (const engine::ObjectTemplate* t = roe.Get())
    for (int32_t i = 0; i < roeCount; ++i) {
      const Vec3 at{float(i % kRoePerRow) * kRoeSpacing, 1, float(i / kRoePerRow + 1) * kRoeSpacing};
      engine::SceneObject* o = e.Instantiate(*t, origin + at, engine::Quat{});
      if (Roe* r = o ? o->GetComponent<Roe>() : nullptr) r->isCollectable = true;
    }
}

void StressField::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("fish", fish);
  v.Field("roe", roe);
  v.Field("fishCount", fishCount);
  v.Field("roeCount", roeCount);
}
