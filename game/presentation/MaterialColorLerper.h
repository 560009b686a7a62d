#pragma once
// Blends a colour property between `x` (at 0) and `y` (at 1), channel by channel, alpha
// included; suits a slider or any float event. Values outside 0 to 1 give the nearer end.
#include "engine/math/Math.h"
#include "game/presentation/MaterialPropertyChanger.h"

namespace QuendoLibrary {

class MaterialColorLerper : public MaterialPropertyChanger<float> {
  RR_TYPE(MaterialColorLerper, "QuendoLibrary")

 public:
  engine::Rgba x{};
  engine::Rgba y{};

  void Execute(float normalized) override {
    if (!(normalized > 0)) normalized = 0;  // also NaN
    if (normalized > 1) normalized = 1;
    if (engine::Material* m = Material()) m->SetColor(propertyName, engine::Rgba::Lerp(x, y, normalized));
  }

  void VisitFields(engine::FieldVisitor& v) override {
    MaterialPropertyChanger<float>::VisitFields(v);
    v.Field("x", x);
    v.Field("y", y);
  }
};

}  // namespace QuendoLibrary
