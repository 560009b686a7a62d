#pragma once
// Tunables of the idle fisherman: how long his catch takes, what pops out on a claim and
// how much gold it is worth.
#include <cstdint>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

class IdleFishermanBrain : public engine::DataAsset {
  RR_TYPE(IdleFishermanBrain, "")

 public:
  float cooldown = 0;  // seconds for the timer to fill after a claim
  engine::Ref<engine::ObjectTemplate> fishSprite;  // an on-screen image of the fish; not read by the claim
  engine::Ref<engine::ObjectTemplate> fishPrefab;  // pops out on a claim
  int32_t coinAmount = 0;                           // gold per claim
  engine::Ref<engine::ObjectTemplate> coinPrefab;  // replaces the fish

  void VisitFields(engine::FieldVisitor& v) override {
    engine::DataAsset::VisitFields(v);
    v.Field("cooldown", cooldown);
    v.Field("fishSprite", fishSprite);
    v.Field("fishPrefab", fishPrefab);
    v.Field("coinAmount", coinAmount);
    v.Field("coinPrefab", coinPrefab);
  }
};
