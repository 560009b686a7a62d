#pragma once
// The fisherman's look, built from simple meshes when he is created: boots, overalls, a
// jumper, a round head with a sou'wester hat, and arms reaching forward to the handle of
// the roller drum in front of him. Only visuals: the roller's collider, the container on
// his back and the triggers are separate objects of the scene.
#include "engine/core/Component.h"

class FishermanModel : public engine::Component {
  RR_TYPE(FishermanModel, "")

 public:
  engine::Rgba overalls{0.16f, 0.42f, 0.78f};
  engine::Rgba jumper{0.93f, 0.93f, 0.88f};
  engine::Rgba skin{0.98f, 0.78f, 0.62f};
  engine::Rgba hat{1.0f, 0.82f, 0.12f};
  engine::Rgba boots{0.22f, 0.18f, 0.16f};
  engine::Rgba roller{0.85f, 0.3f, 0.2f};
  bool buildRoller = true;  // the drum and its handle in front of him

  void OnCreated() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
