#pragma once
// The productivity upgrade's level, saved to its own file beside the roller's and the
// container's. What a level does (the fisherman's walking speed) and what it costs are in
// each level's tool shop brain.
#include <cstdint>
#include <string>

#include "engine/core/FieldRules.h"
#include "engine/core/FieldVisitor.h"
#include "game/persistence/JSONSerializableScriptableObject.h"

class ProductivityBrain : public QuendoLibrary::JSONSerializableScriptableObject {
  RR_TYPE(ProductivityBrain, "")

 public:
  int32_t Level() const { return level; }
  void UpgradeLevel() { ++level; }

  int32_t level = 0;

  void VisitFields(engine::FieldVisitor& v) override {
    QuendoLibrary::JSONSerializableScriptableObject::VisitFields(v);
    v.Field("level", level);
  }
  void CheckFields(engine::FieldRules& r) override {
    r.Check("level", level >= 0, "level is " + std::to_string(level) + ", below 0", [this] { level = 0; }, "0");
  }
};
