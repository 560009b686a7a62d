#pragma once
// Something that dents under a point force given in world space.
#include "engine/math/Math.h"

class IDeformable {
 public:
  virtual ~IDeformable() = default;
  virtual void AddDeformingForce(engine::Vec3 point, float force) = 0;
};
