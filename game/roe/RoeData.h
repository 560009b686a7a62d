#pragma once
// Tunables of one roe kind: what a fish creates for it, the currency it credits, and the
// shape of its launch jump.
#include <cstdint>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/roe/RoeType.h"

class RoeData : public engine::DataAsset {
  RR_TYPE(RoeData, "")

 public:
  engine::Ref<engine::ObjectTemplate> prefab;  // carries a Roe
  RoeType type = RoeType::NON;
  float collectDelay = 0;  // seconds from launch until the roe collects itself
  engine::Ease easing = engine::Ease::Unset;
  float jumpPower = 0;  // height of each hop
  int32_t numJumps = 0;
  float duration = 0;  // of the whole jump

  void VisitFields(engine::FieldVisitor& v) override {
    engine::DataAsset::VisitFields(v);
    v.Field("prefab", prefab);
    v.Field("type", type);
    v.Field("collectDelay", collectDelay);
    v.Field("easing", easing);
    v.Field("jumpPower", jumpPower);
    v.Field("numJumps", numJumps);
    v.Field("duration", duration);
  }
};
