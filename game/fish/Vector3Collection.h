#pragma once
// A list of offsets set in asset data (the fish's launch targets).
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Math.h"

class Vector3Collection : public engine::DataAsset {
  RR_TYPE(Vector3Collection, "")

 public:
  std::vector<engine::Vec3> collection;

  // An element at a uniformly drawn index; (0, 0, 0) for an empty list.
  engine::Vec3 GetRandom() const;
  // Adds 8 to the z of every element, in place.
  void Set() {
    for (auto& v : collection) v.z += 8;
  }

  void VisitFields(engine::FieldVisitor& v) override {
    engine::DataAsset::VisitFields(v);
    v.Field("collection", collection);
  }
};
