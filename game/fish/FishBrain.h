#pragma once
// Tunables of one kind of fish, set in asset data.
#include <cstdint>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/fish/Vector3Collection.h"
#include "game/roe/RoeData.h"

class FishBrain : public engine::DataAsset {
  RR_TYPE(FishBrain, "")

 public:
  float hardness = 0;     // the fisherman's speed factor is this ÷ the roller's force
  float cooldown = 0;     // seconds after the last push in which leaving the view does not reload
  bool isFirst = false;   // kept in the asset; nothing reads it
  engine::Ref<RoeData> roe;
  int32_t capacity = 0;   // roe of a full fish
  float roeCooldown = 0;  // seconds between two pushes; half of it goes to the roe's launch
  engine::Ref<Vector3Collection> roePositions;

  void VisitFields(engine::FieldVisitor& v) override {
    engine::DataAsset::VisitFields(v);
    v.Field("hardness", hardness);
    v.Field("cooldown", cooldown);
    v.Field("isFirst", isFirst);
    v.Field("roe", roe);
    v.Field("capacity", capacity);
    v.Field("roeCooldown", roeCooldown);
    v.Field("roePositions", roePositions);
  }
};
