#pragma once
// Tunables of the player's movement, set in asset data.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace QuendoLibrary {

class PlayerBrain : public engine::DataAsset {
  RR_TYPE(PlayerBrain, "QuendoLibrary")

 public:
  float maxDistanceDelta = 0;   // distance per second for an input of length 1
  float dirInterpolation = 0;   // fraction of the remaining turn per second
  float runningDampTime = 0;    // damp time of the "Speed" parameter
  float runningDeltaTime = 0;   // time step passed with every damped set of "Speed"
  float runningMultiplier = 0;  // speed factor to "Speed"

  void VisitFields(engine::FieldVisitor& v) override {
    engine::DataAsset::VisitFields(v);
    v.Field("maxDistanceDelta", maxDistanceDelta);
    v.Field("dirInterpolation", dirInterpolation);
    v.Field("runningDampTime", runningDampTime);
    v.Field("runningDeltaTime", runningDeltaTime);
    v.Field("runningMultiplier", runningMultiplier);
  }
};

}  // namespace QuendoLibrary
