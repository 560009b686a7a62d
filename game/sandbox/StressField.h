#pragma once
// Fills a level for measuring: fish lying on a grid and, beside them, roe that have landed
// and wait to be collected, as many as asked. The "Stress" scene uses it; so do the frame
// benchmarks, with counts of their own.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

class StressField : public engine::Component {
  RR_TYPE(StressField, "")

 public:
  engine::Ref<engine::ObjectTemplate> fish;
  engine::Ref<engine::ObjectTemplate> roe;  // a template with a Roe
  int32_t fishCount = 200;
  int32_t roeCount = 2000;

  // Places `fishCount` fish and `roeCount` landed roe around this object.
  void Populate();

  void OnCreated() override { Populate(); }
  void VisitFields(engine::FieldVisitor& v) override;
};
