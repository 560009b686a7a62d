#pragma once
// Keeps its object's forward axis pointing at the main camera (the one found when the
// component was created), with world up as the up reference; for labels and bars placed
// in the world.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace QuendoLibrary {

class LookatCamera : public engine::Component {
  RR_TYPE(LookatCamera, "QuendoLibrary")

 public:
  void OnCreated() override;
  void OnPhysicsStep() override;

 private:
  engine::Ref<engine::SceneObject> _main;  // the camera's object; none without a main camera
};

}  // namespace QuendoLibrary
