#pragma once
// The sun: light along the object's forward axis, plus the sky and ground colours of the
// ambient light. The renderer uses the first enabled one.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

class DirectionalLight : public Component {
  RR_TYPE(DirectionalLight, "")

 public:
  Rgba color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 0.8f;
  Rgba ambientSky{0.50f, 0.56f, 0.68f, 1};
  Rgba ambientGround{0.34f, 0.30f, 0.28f, 1};

  Vec3 direction() const { return transform().forward(); }
  void VisitFields(FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
