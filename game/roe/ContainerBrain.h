#pragma once
// The container's upgrade level and its capacity in roe per level, saved to its own file.
#include <cstdint>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/persistence/JSONSerializableScriptableObject.h"

class ContainerBrain : public QuendoLibrary::JSONSerializableScriptableObject {
  RR_TYPE(ContainerBrain, "")

 public:
  int32_t Level() const { return level; }
  // capacities[level]. A level outside the table uses the nearest entry (the last one past
  // the end) with one warning per level; an empty table has capacity 0.
  int32_t Capacity() const;
  // No upper limit: the tool shop's cost table keeps the level inside `capacities`.
  void UpgradeLevel() { ++level; }

  int32_t level = 0;
  std::vector<int32_t> capacities;

  void VisitFields(engine::FieldVisitor& v) override {
    QuendoLibrary::JSONSerializableScriptableObject::VisitFields(v);
    v.Field("level", level);
    v.Field("capacities", capacities);
  }
  // A capacity must be positive, or the container never fills.
  static constexpr int32_t kMaxCapacity = 1000000;
  void CheckFields(engine::FieldRules& r) override {
    r.PositiveTable("capacities", capacities, kMaxCapacity);
    r.Index("level", level, capacities.size());
  }

 private:
  mutable bool warned_ = false;
  mutable int32_t warnedLevel_ = 0;
};
