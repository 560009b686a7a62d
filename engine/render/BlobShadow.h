#pragma once
// A soft dark disc on the ground under the object: the cheap shadow of a casual game.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

class BlobShadow : public Component {
  RR_TYPE(BlobShadow, "")

 public:
  float radius = 0.6f;
  float opacity = 0.45f;
  float groundHeight = 0.0f;  // world y of the ground the disc lies on

  void VisitFields(FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
