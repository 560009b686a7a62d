#pragma once
// The roller's upgrade level and its force per level, saved to its own file.
#include <cstdint>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/persistence/JSONSerializableScriptableObject.h"

class RollBrain : public QuendoLibrary::JSONSerializableScriptableObject {
  RR_TYPE(RollBrain, "")

 public:
  int32_t level = 0;
  float forceOffset = 0;  // how far the press point moves along the contact normal
  std::vector<float> forces;

  int32_t Level() const { return level; }
  // forces[level]. A level past the end of the table uses the last entry, with one warning
  // per level (a saved level can outrun an edited table); an empty table gives 0.
  float Force() const;
  // No upper limit: the tool shop raises it after each roller purchase.
  void UpgradeLevel() { ++level; }

  void VisitFields(engine::FieldVisitor& v) override {
    QuendoLibrary::JSONSerializableScriptableObject::VisitFields(v);
    v.Field("level", level);
    v.Field("forceOffset", forceOffset);
    v.Field("forces", forces);
  }
  // A press point more than this far off the contact makes no sense; nor does a force that
  // is not positive (the roller divides by it) or beyond any upgrade.
  static constexpr float kMaxForceOffset = 10.0f;
  static constexpr float kMaxForce = 1e6f;
  void CheckFields(engine::FieldRules& r) override {
    r.Range("forceOffset", forceOffset, -kMaxForceOffset, kMaxForceOffset);
    r.PositiveTable("forces", forces, kMaxForce);
    r.Index("level", level, forces.size());
  }

 private:
  mutable int32_t warnedLevel_ = -1;
};
